#pragma once

#include <QTemporaryDir>
#include <memory>

#include "app/dm.h"
#include "app/main_window.h"
#include "app/scripted_dialogs.h"
#include "support/probe_page.h"

namespace tessel::testing {

// A window over a fresh data module, with scripted dialogs, working in a
// temporary folder that also stands in for the user's home, data, documents
// and configuration folders (so the settings file, "./Settings" and the log
// folders stay inside it).
class TAppFixture {
public:
    explicit TAppFixture(const std::vector<TPageRow>& pages = pageTable());
    ~TAppFixture();
    TAppFixture(const TAppFixture&) = delete;
    TAppFixture& operator=(const TAppFixture&) = delete;

    // Shows the window (running the first-show steps) and waits until it is
    // exposed.
    void show();

    QString path(const QString& relative) const { return fDir.filePath(relative); }
    // Where the settings file goes when "./Settings" holds none.
    QString configSettingsFile() const {
        return path(QStringLiteral("config/tessel/settings.ini"));
    }
    // The texts of the message boxes shown so far.
    QStringList messageTexts() const;

    // The page at index, as the probe the page table put there.
    TProbePage& probe(int index) const;
    // Shows the page at index and gives it as its own class.
    template <typename Page>
    Page& shownPage(int index) const {
        window->showPage(index);
        return *qobject_cast<Page*>(window->page(index));
    }

    TScriptedDialogs dialogs;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TfmMainSRB> window;

private:
    QTemporaryDir fDir;
    QString fOldDir;
};

}  // namespace tessel::testing
