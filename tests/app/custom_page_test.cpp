// The "Custom command" console against the in-process register.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

#include "app/pages/custom_page.h"
#include "link/sniffer.h"
#include "support/sim_fixture.h"

using namespace tessel;
using tessel::testing::TSimAppFixture;

namespace {

// Connected, on the console.
struct TConsoleApp : TSimAppFixture {
    // Shows the main window, connects to the simulated register and opens the custom command page,
    // so every test starts connected and on the console with page already set.
    TConsoleApp() {
        show();
        connect();
        page = &shownPage<TCustomPage>(pgCustom);
    }
    // True when either link's sniffer is running; setSniffers switches both together, so a test
    // can see whether a click turned them off.
    bool sniffersOn() {
        return dm->fDevice.TCPIP().Sniffer()->Active() || dm->fDevice.RS232().Sniffer()->Active();
    }
    void setSniffers(bool on) {
        dm->fDevice.TCPIP().Sniffer()->setActive(on);
        dm->fDevice.RS232().Sniffer()->setActive(on);
    }
    // Counts every dialog request recorded so far; tests compare the count before and after a
    // click to see how many questions it raised.
    std::size_t questions() const { return dialogs.messages().requests().size(); }
    // Fills both fields and queues a Yes before clicking, because Execute first asks "Are you
    // sure?" and that question needs an answer waiting in the dialog stub.
    void execute(const QString& command, const QString& data) {
        page->ed_CMD->setText(command);
        page->ed_INP_STR->setText(data);
        dialogs.messages().queueAnswer(kDialogYes);
        page->bbtnExecute->click();
    }
    // Sends the key to the command field, where Up and Down walk the history.
    void key(Qt::Key k) { QTest::keyClick(page->ed_CMD, k); }
    TCustomPage* page = nullptr;
};

// Matches uppercase two-digit hex bytes separated by single spaces, with none leading or trailing:
// "45 09" matches, while "45 09 " and "4 09" do not.
const QRegularExpression kHexBytes(QStringLiteral("^[0-9A-F]{2}( [0-9A-F]{2})*$"));

}  // namespace

class CustomPageTest : public QObject {
    Q_OBJECT
private slots:
    void anEmptyCommandAsksNothingAndLeavesTheSniffers();
    void noSendsNothingButSwitchesTheSniffersOff();
    void executeShowsThePacketsAndTheOutcomeInTheStatusBar();
    void aRefusalGoesToTheStatusBarAndTheLog();
    void aNumberThatIsNoCommandIsAnException();
    void upAndDownRecallTheHistoryKeptBetweenRuns();
    void theHistoryKeepsTheLastHundred();
    void theLogIsSavedAsText();
    void aDescribedNumberShowsItsNamesAndParameters();
    void aLetterOutsideTheCodePageIsSentOnlyWhenTheUserAgrees();
};

// With an empty command field the click raises no question and both sniffers stay on.
void CustomPageTest::anEmptyCommandAsksNothingAndLeavesTheSniffers() {
    TConsoleApp app;
    app.setSniffers(true);
    const std::size_t before = app.questions();
    app.page->bbtnExecute->click();
    QCOMPARE(app.questions(), before);
    QVERIFY(app.sniffersOn());
    QVERIFY(app.dm->fDevice.TCPIP().Sniffer()->Active());
    QVERIFY(app.dm->fDevice.RS232().Sniffer()->Active());
}

void CustomPageTest::noSendsNothingButSwitchesTheSniffersOff() {
    TConsoleApp app;
    app.setSniffers(true);
    app.page->ed_CMD->setText("74");
    // The No queued here answers the confirmation, so nothing is sent; the checks after it show
    // the sniffers switched off while the packet fields, the log table and the history stay empty.
    app.dialogs.messages().queueAnswer(kDialogNo);
    app.page->bbtnExecute->click();
    const TDialogRequest& question = app.dialogs.messages().requests().back();
    QCOMPARE(question.text, std::string("Are you sure?"));
    QCOMPARE(question.title, std::string("Custom command"));
    QCOMPARE(question.buttons, TDialogButtons::YesNo);
    // No is the default button of the question.
    QVERIFY(!question.yesIsDefault);
    QVERIFY(!app.sniffersOn());
    QVERIFY(app.page->ed_HEXINPUT->text().isEmpty());
    QCOMPARE(app.page->dbgExchangeLog->rowCount(), 0);
    QVERIFY(app.page->history().entries().empty());
}

void CustomPageTest::executeShowsThePacketsAndTheOutcomeInTheStatusBar() {
    TConsoleApp app;
    const std::size_t before = app.questions();
    // The escapes become TABs; nothing is added after the last one.
    app.execute("255", "EcrLogNumber[\\t][tab]");
    QCOMPARE(app.questions(), before + 1);  // the question, and no box after it
    QCOMPARE(app.window->statusPanelText(1), QStringLiteral("Command executed."));
    QVERIFY(!app.sniffersOn());
    const QString sent = app.page->ed_HEXINPUT->text();
    QVERIFY2(kHexBytes.match(sent).hasMatch(), qPrintable(sent));
    // "EcrLogNumber", TAB, TAB in the data part.
    QVERIFY2(sent.contains("45 63 72 4C 6F 67 4E 75 6D 62 65 72 09 09 "), qPrintable(sent));
    QVERIFY2(kHexBytes.match(app.page->ed_HEXOUTPUT->text()).hasMatch(),
             qPrintable(app.page->ed_HEXOUTPUT->text()));
    // The answer field shows the reply with real tabs, while the log shows them as [TAB]; columns
    // 1, 3 and 4 line up with Command, Answer and Error code in the saved header.
    QCOMPARE(app.page->ed_OUTPUT->text(), QStringLiteral("0\t1\t"));
    QCOMPARE(app.page->dbgExchangeLog->rowCount(), 1);
    QCOMPARE(app.page->dbgExchangeLog->item(0, 1)->text(), QStringLiteral("255"));
    QCOMPARE(app.page->dbgExchangeLog->item(0, 3)->text(), QStringLiteral("0[TAB]1[TAB]"));
    QCOMPARE(app.page->dbgExchangeLog->item(0, 4)->text(), QStringLiteral("0"));

    // A command from elsewhere with the sniffers off leaves the fields alone.
    runCommand(app.dm->fDevice, 74, {});
    QCOMPARE(app.page->ed_HEXINPUT->text(), sent);
    QCOMPARE(app.page->ed_OUTPUT->text(), QStringLiteral("0\t1\t"));
}

void CustomPageTest::aRefusalGoesToTheStatusBarAndTheLog() {
    TConsoleApp app;
    const std::size_t before = app.questions();
    app.execute("255", "NoSuchParameter[tab][tab]");
    QCOMPARE(app.questions(), before + 1);
    // Column 5 holds the error text; a refusal leaves a non-zero code in column 4, and its text
    // also appears in status panel 1.
    const QString error = app.page->dbgExchangeLog->item(0, 5)->text();
    QVERIFY(!error.isEmpty());
    QVERIFY(app.page->dbgExchangeLog->item(0, 4)->text() != QStringLiteral("0"));
    QVERIFY2(app.window->statusPanelText(1).contains(error), qPrintable(error));
    QVERIFY(!app.sniffersOn());
    // Errors are shown in boxes again afterwards.
    QVERIFY(app.window->ShowErr);
}

void CustomPageTest::aNumberThatIsNoCommandIsAnException() {
    TConsoleApp app;
    // This number is not a command: the click ends in a message naming bbtnExecuteClick, no log
    // row is added, and the sniffers are still left off.
    app.execute("99999999999", "");
    QVERIFY(app.messageTexts().last().startsWith("Exception in method \"bbtnExecuteClick\":"));
    QVERIFY(!app.sniffersOn());
    QCOMPARE(app.page->dbgExchangeLog->rowCount(), 0);
}

void CustomPageTest::upAndDownRecallTheHistoryKeptBetweenRuns() {
    {
        TConsoleApp app;
        app.execute("74", "");
        app.execute("255", "EcrLogNumber[tab][tab]");
        app.page->ed_CMD->clear();
        // Up starts from the newest entry and restores both fields, command and data.
        app.key(Qt::Key_Up);
        QCOMPARE(app.page->ed_CMD->text(), QStringLiteral("255"));
        QCOMPARE(app.page->ed_INP_STR->text(), QStringLiteral("EcrLogNumber[tab][tab]"));
        app.key(Qt::Key_Up);
        QCOMPARE(app.page->ed_CMD->text(), QStringLiteral("74"));
        QCOMPARE(app.page->ed_INP_STR->text(), QString());
        app.key(Qt::Key_Up);  // nothing older
        QCOMPARE(app.page->ed_CMD->text(), QStringLiteral("74"));
        app.key(Qt::Key_Down);
        QCOMPARE(app.page->ed_CMD->text(), QStringLiteral("255"));
        app.key(Qt::Key_Down);  // past the newest: empty fields
        QCOMPARE(app.page->ed_CMD->text(), QString());
    }
    // Each fixture has its own data folder: write one there as a run would
    // have, then open the page.
    TConsoleApp next;
    // A fresh fixture has its own data folder, so its history starts empty.
    QVERIFY(next.page->history().entries().empty());
    next.execute("90", "[tab]");
    // A second page built on the same window reads back the history file written by the execute
    // above, so Up on it recalls "90" and "[tab]".
    TCustomPage again(*next.window);
    QCOMPARE(again.history().entries().size(), 1u);
    QTest::keyClick(again.ed_CMD, Qt::Key_Up);
    QCOMPARE(again.ed_CMD->text(), QStringLiteral("90"));
    QCOMPARE(again.ed_INP_STR->text(), QStringLiteral("[tab]"));
}

void CustomPageTest::theHistoryKeepsTheLastHundred() {
    TConsoleApp app;
    const std::string file = TCustomPage::historyPath();
    {
        // The inner block ends the writer's lifetime before reread opens the same file.
        TCommandHistory history(file);
        for (int i = 0; i < 105; ++i) history.add({QString::number(i), "d" + QString::number(i)});
        history.add({"104", "d104"});  // a repeat of the newest
    }
    const TCommandHistory reread(file);
    // Entries 0 to 104 make 105; the repeat of 104 adds none, and keeping the last 100 drops 0 to
    // 4, so the oldest is 5 and the newest 104.
    QCOMPARE(reread.entries().size(), 100u);
    QCOMPARE(reread.entries().front(), (TCommandEntry{"5", "d5"}));
    QCOMPARE(reread.entries().back(), (TCommandEntry{"104", "d104"}));
}

void CustomPageTest::theLogIsSavedAsText() {
    TConsoleApp app;
    app.execute("255", "EcrLogNumber[tab][tab]");
    // A secret is logged as stars, going out and coming back.
    app.execute("255", "BthPinCode[tab][tab]97531[tab]");
    app.execute("255", "BthPinCode[tab][tab][tab]");
    // The file dialog stub hands this path to Save when it asks for a name.
    app.dialogs.queueFileName(app.path("log.txt"));
    app.page->bbtnSaveExchangeLog->click();
    QFile file(app.path("log.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    QCOMPARE(lines.size(), 5);  // the header, the rows and the end of the last line
    QCOMPARE(lines[0], QStringLiteral("Time\tCommand\tData\tAnswer\tError code\tError text"));
    // The data as it went out, its special symbols replaced.
    QVERIFY2(lines[1].endsWith("\t255\tEcrLogNumber[TAB][TAB]\t0[TAB]1[TAB]\t0\t" +
                               app.page->dbgExchangeLog->item(0, 5)->text()),
             qPrintable(lines[1]));
    QVERIFY2(lines[2].contains("\tBthPinCode[TAB][TAB]*****[TAB]\t"), qPrintable(lines[2]));
    // The third row's answer, which holds the pin read back, is masked the same way in the Answer
    // column.
    QVERIFY2(lines[3].contains("\t0[TAB]*****[TAB]\t"), qPrintable(lines[3]));
    // The pin digits appear on no line of the file, header included.
    for (const QString& line : lines) QVERIFY2(!line.contains("97531"), qPrintable(line));
}

void CustomPageTest::aDescribedNumberShowsItsNamesAndParameters() {
    TConsoleApp app;
    app.page->ed_CMD->setText("255");
    // Setting the text alone updates the label: 255 shows its names, and its tooltip lists the
    // parameter types, while 74 clears the label.
    const QString shown = app.page->lbCommandDescription->text();
    QVERIFY2(shown.contains("described commands") && shown.contains("Get_EcrLogNumber"),
             qPrintable(shown));
    QVERIFY(app.page->lbCommandDescription->toolTip().contains("integer"));
    app.page->ed_CMD->setText("74");
    QVERIFY(app.page->lbCommandDescription->text().isEmpty());
}

QTEST_MAIN(CustomPageTest)
void CustomPageTest::aLetterOutsideTheCodePageIsSentOnlyWhenTheUserAgrees() {
    TConsoleApp app;
    const auto questionAbout = [&app] { return app.dialogs.messages().requests().back().text; };
    // No to the second question: nothing goes out, nothing is logged.
    app.page->ed_CMD->setText("255");
    app.page->ed_INP_STR->setText(QStringLiteral("OperName[TAB]0[TAB]Łuka[TAB]"));
    // Two answers are queued: Yes to "Are you sure?" and No to the second question about the
    // letter.
    app.dialogs.messages().queueAnswer(kDialogYes);
    app.dialogs.messages().queueAnswer(kDialogNo);
    app.page->bbtnExecute->click();
    // Counted from 1, the letter is character 20: "OperName" is 8, "[TAB]" brings it to 13, "0" to
    // 14, and the second "[TAB]" to 19.
    QVERIFY2(questionAbout().find("\"Ł\" at character 20") != std::string::npos,
             questionAbout().c_str());
    QCOMPARE(app.page->dbgExchangeLog->rowCount(), 0);
    QVERIFY(app.page->ed_HEXINPUT->text().isEmpty());
    // Yes: the letter goes out as "?", as the register will hold it.
    app.dialogs.messages().queueAnswer(kDialogYes);
    app.dialogs.messages().queueAnswer(kDialogYes);
    app.page->bbtnExecute->click();
    QCOMPARE(app.page->dbgExchangeLog->rowCount(), 1);
    // The letter sits between the TAB before it and "uka", replaced by "?".
    QVERIFY2(app.page->ed_HEXINPUT->text().contains("09 3F 75 6B 61 09"),
             qPrintable(app.page->ed_HEXINPUT->text()));
}

#include "custom_page_test.moc"
