// The logo half of "Date & Logo" against the in-process register.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/pages/cliche_page.h"
#include "records/logo_bmp.h"
#include "support/sim_fixture.h"

using namespace tessel;
using tessel::testing::TSimAppFixture;

namespace {

// Connected, on "Date & Logo".
struct TLogoApp : TSimAppFixture {
    // The model string picks the simulated register (sim::kDefaultModel unless a test passes
    // another). Showing and connecting come before the page is taken, so each test starts
    // connected and on "Date & Logo".
    explicit TLogoApp(const std::string& model = sim::kDefaultModel) : TSimAppFixture(model) {
        show();
        connect();
        panel = shownPage<TClichePage>(pgClishe).logoPanel;
    }
    // Puts the raw bytes under the fixture's folder and returns that same path, ready to be queued
    // as the file dialog's answer.
    QString write(const QString& name, const Bytes& bytes) {
        QFile out(path(name));
        out.open(QIODevice::WriteOnly);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path(name);
    }
    // The logo the simulated register holds at this moment. The No and Stop tests expect it to be
    // empty after no finished upload.
    Bytes storedLogo() { return simulator->registerState().snapshot().logo; }
    TLogoPanel* panel = nullptr;
};

// Black on every even row and white elsewhere. For example, 200 x 100 gets 50 black rows (y = 0,
// 2, ..., 98). It is built the same way on every call, so two calls compare equal, and one can be
// checked against what the panel shows.
TLogoPicture striped(int width, int height) {
    TLogoPicture p(width, height);
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; ++x) p.set(x, y, TLogoPicture::kBlack);
    return p;
}

}  // namespace

class LogoPanelTest : public QObject {
    Q_OBJECT
private slots:
    void aFittingOneBitBitmapGoesUnchanged();
    void aPngIsShownConvertedAndSentAsOneBitOfTheModelsSize();
    void noToTheConvertedPictureSendsNothing();
    void deleteWritesWhiteIntoTheDataFolderAndSendsIt();
    void aStoppedUploadSaysSoAndSendsNoUpdate();
};

// A 200 x 100 picture is within the default model's 384 x 120 limit, so the file's bytes reach the
// register as they are: no question is asked, and the stored logo equals the file byte for byte.
void LogoPanelTest::aFittingOneBitBitmapGoesUnchanged() {
    TLogoApp app;
    QCOMPARE(app.panel->lbMaxImgSize->text(), QStringLiteral("MAX image size is 384 x 120"));
    const Bytes logo = writeBmp1(striped(200, 100));
    app.dialogs.queueFileName(app.write("logo.bmp", logo));
    app.panel->btnLoadLogo->click();
    QCOMPARE(app.messageTexts().last(), QStringLiteral("Logo loaded."));
    QCOMPARE(app.panel->lbImgSize->text(), QStringLiteral("200 x 100"));
    QVERIFY(app.storedLogo() == logo);
    QVERIFY(app.panel->shownPicture() == striped(200, 100));
    QVERIFY(app.panel->btnLoadLogo->isEnabled());
}

void LogoPanelTest::aPngIsShownConvertedAndSentAsOneBitOfTheModelsSize() {
    struct Case {
        std::string model;
        int width;
    };
    // The width comes from the model (384 for TK-81 R, 576 for QN 12). The height is 120 for both,
    // as the label under test states.
    for (const Case& c : {Case{"TK-81 R", 384}, Case{"QN 12", 576}}) {
        TLogoApp app(c.model);
        QCOMPARE(app.panel->lbMaxImgSize->text(),
                 QStringLiteral("MAX image size is %1 x 120").arg(c.width));
        // The picture is 1000 x 500 with its left half (x 0..499) black. It is too large for
        // either model, so it has to be converted.
        QImage picture(1000, 500, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        for (int x = 0; x < 500; ++x)
            for (int y = 0; y < 500; ++y) picture.setPixel(x, y, qRgb(0, 0, 0));
        QVERIFY(picture.save(app.path("photo.png")));
        app.dialogs.queueFileName(app.path("photo.png"));
        app.panel->btnLoadLogo->click();
        QCOMPARE(app.messageTexts().last(), QStringLiteral("Logo loaded."));
        // No answer is queued, yet the logo arrives. The message before the last one is therefore
        // the send question, and the last one is the result.
        QVERIFY(app.messageTexts().at(app.messageTexts().size() - 2).contains("Send it?"));
        QCOMPARE(app.panel->lbImgSize->text(), QStringLiteral("1000 x 500"));
        const TBmpFile sent = readBmp(app.storedLogo());
        QVERIFY2(sent.ok(), sent.error.c_str());
        QCOMPARE(sent.bitsPerPixel, 1);
        QCOMPARE(sent.picture.width, c.width);
        QCOMPARE(sent.picture.height, 120);
        // What was shown is what was sent: the black half shrunk to 120 rows
        // high, centred.
        QVERIFY(sent.picture == app.panel->shownPicture());
        // Scaling 500 rows down to 120 is a factor of 0.24. The picture becomes 240 wide, and its
        // black half becomes 120 columns. Centred, it starts at (384 - 240) / 2 = 72 on TK-81 R
        // and at (576 - 240) / 2 = 168 on QN 12. At the middle row, 60, the checks below test both
        // edges of the black block.
        const int left = (c.width - 240) / 2;
        QCOMPARE(sent.picture.at(left, 60), TLogoPicture::kBlack);
        QCOMPARE(sent.picture.at(left - 1, 60), TLogoPicture::kWhite);
        QCOMPARE(sent.picture.at(left + 119, 60), TLogoPicture::kBlack);
        QCOMPARE(sent.picture.at(left + 120, 60), TLogoPicture::kWhite);
    }
}

// 385 is one column over the limit. The No answer is queued before the click, so the send question
// is refused. The label still shows the source size, while the picture shows the 384-wide
// conversion.
void LogoPanelTest::noToTheConvertedPictureSendsNothing() {
    TLogoApp app;
    // A bitmap too wide for the TK-81R is converted, not refused.
    app.dialogs.queueFileName(app.write("wide.bmp", writeBmp1(striped(385, 120))));
    app.dialogs.messages().queueAnswer(kDialogNo);
    app.panel->btnLoadLogo->click();
    QVERIFY(app.messageTexts().last().contains("Send it?"));
    QCOMPARE(app.panel->lbImgSize->text(), QStringLiteral("385 x 120"));
    QCOMPARE(app.panel->shownPicture().width, 384);
    QVERIFY(app.storedLogo().empty());
}

void LogoPanelTest::deleteWritesWhiteIntoTheDataFolderAndSendsIt() {
    TLogoApp app;
    app.panel->btnDelLogo->click();
    QCOMPARE(app.messageTexts().last(), QStringLiteral("Logo deleted."));
    // The white logo's path is taken from the panel itself. It must lie under the fixture's data
    // folder, and its file must hold exactly what was sent: a 384 x 120 picture in which every
    // pixel is white, as a 1-bit BMP.
    const QString white = QString::fromStdString(TLogoPanel::whiteLogoPath());
    QVERIFY2(white.startsWith(app.path("data/")), qPrintable(white));
    QFile file(white);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(app.storedLogo() == Bytes(bytes.begin(), bytes.end()));
    QVERIFY(app.storedLogo() == writeBmp1(TLogoPicture(384, 120)));
    // Nothing beside the program or in the working folder's "Settings", and
    // no temporary file left behind.
    QVERIFY(!QFile::exists(app.path("Settings/white.bmp")));
    // The folder must list white.bmp and nothing else, so a helper file left beside it would fail
    // this check.
    QCOMPARE(QDir(QFileInfo(white).path()).entryList(QDir::Files), QStringList{"white.bmp"});
}

void LogoPanelTest::aStoppedUploadSaysSoAndSendsNoUpdate() {
    TLogoApp app;
    // This is set before the load. Together with the queued Stop below, it keeps the upload from
    // finishing before Stop is handled.
    app.dm->loaderSettings.progressStep = 1;
    app.dialogs.queueFileName(app.write("logo.bmp", writeBmp1(striped(384, 120))));
    // Stop is clicked while the first piece is on its way.
    QMetaObject::invokeMethod(app.panel->bbtnStopLogo, &QPushButton::click, Qt::QueuedConnection);
    app.panel->btnLoadLogo->click();
    QCOMPARE(app.messageTexts().last(),
             QStringLiteral("The upload was stopped; the register keeps its logo."));
    // A stopped upload leaves no logo in the register. Afterwards Stop is disabled and Load is
    // enabled again.
    QVERIFY(app.storedLogo().empty());
    QVERIFY(!app.panel->bbtnStopLogo->isEnabled());
    QVERIFY(app.panel->btnLoadLogo->isEnabled());
}

QTEST_MAIN(LogoPanelTest)
#include "logo_panel_test.moc"
