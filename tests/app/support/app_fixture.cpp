/*
 * Builds the application window for app tests inside a temporary folder. The constructor points
 * HOME and the XDG data, documents and configuration folders there and makes it the working
 * folder. It then creates the data module, hands it the scripted dialogs and builds the window
 * over both. The destructor tears these down in reverse and restores the old working folder.
 */
#include "support/app_fixture.h"

#include <QDir>
#include <QTest>
#include <cstdlib>
#include <stdexcept>

namespace tessel::testing {

TAppFixture::TAppFixture(const std::vector<TPageRow>& pages) : fOldDir(QDir::currentPath()) {
    const QByteArray root = fDir.path().toLocal8Bit();
    ::setenv("HOME", root.constData(), 1);
    ::setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", (root + "/documents").constData(), 1);
    ::setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    QDir::setCurrent(fDir.path());
    dm = std::make_unique<Tdm>();
    dm->misc.setDialogPresenter(&dialogs);
    window = std::make_unique<TfmMainSRB>(*dm, dialogs, pages);
}

TAppFixture::~TAppFixture() {
    // The window is built over the data module, so it is destroyed first.
    window.reset();
    dm.reset();
    QDir::setCurrent(fOldDir);
}

void TAppFixture::show() {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

TProbePage& TAppFixture::probe(int index) const {
    auto* page = dynamic_cast<TProbePage*>(window->page(index));
    if (page == nullptr) throw std::logic_error("no probe at that index");
    return *page;
}

QStringList TAppFixture::messageTexts() const {
    QStringList texts;
    for (const TDialogRequest& request : dialogs.messages().requests())
        texts.append(QString::fromStdString(request.text));
    return texts;
}

}  // namespace tessel::testing
