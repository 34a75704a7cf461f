// The EJournal page against the in-process register: its enabling rules,
// downloads by number and by period with their messages, Stop, the bold
// view and the saved file.
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimeEdit>
#include <QTimer>

#include "app/pages/ejournal_page.h"
#include "app/pages/journal_view.h"
#include "errors/error_codes.h"
#include "support/sim_fixture.h"

using namespace tessel;
using tessel::testing::TSimAppFixture;

namespace {

// Documents 1, 2, 4 and 5 of July 2024 (3 is missing), each a bold heading
// and two more lines.
struct TJournalApp : TSimAppFixture {
    // Replaces the simulated register's journal with documents 1, 2, 4 and 5, document n dated
    // July n 2024 at 10:00, before showing, connecting and opening the EJournal page.
    TJournalApp() {
        simulator->registerState().update([](sim::RegisterState& s) {
            s.journal.clear();
            for (const int n : {1, 2, 4, 5}) {
                const std::string number = std::to_string(n);
                s.journal.push_back({n,
                                     sim::makeLocalTime(2024, 7, n, 10, 0, 0),
                                     {"^T^O^T^A^L  " + number, number + "/2", number + "/3"}});
            }
        });
        show();
        connect();
        page = &shownPage<TEJournalPage>(pgKLEN);
    }
    // Ticking the box selects the number range; the fields are set as text, so a test can also
    // give empty or reversed numbers.
    void byNumber(const char* from, const char* to) {
        page->chbxKLrangeBynum->setChecked(true);
        page->edKLfromNo->setText(QString::fromLatin1(from));
        page->edKLtoNo->setText(QString::fromLatin1(to));
    }
    // Unticking the box selects the period, and each end is set through its separate date and time
    // pickers.
    void period(QDateTime start, QDateTime end) {
        page->chbxKLrangeBynum->setChecked(false);
        page->dtpKLstartDate->setDate(start.date());
        page->dtpKLstartTime->setTime(start.time());
        page->dtpKLtoDate->setDate(end.date());
        page->dtpKLtoTime->setTime(end.time());
    }
    // Copies the view's lines into a QStringList so they can be compared with document().
    QStringList viewLines() const {
        QStringList lines;
        for (const std::string& line : page->mmo_KLEN->lines())
            lines << QString::fromStdString(line);
        return lines;
    }
    // The bold text of each line, joined.
    QStringList boldTexts() const {
        // Gives one entry per text block: bold fragments are joined, and a block without bold
        // yields an empty string, so the list has as many entries as the view has blocks.
        QStringList texts;
        for (QTextBlock b = page->mmo_KLEN->document()->begin(); b.isValid(); b = b.next()) {
            QString bold;
            for (auto f = b.begin(); !f.atEnd(); ++f)
                if (f.fragment().charFormat().fontWeight() == QFont::Bold)
                    bold += f.fragment().text();
            texts << bold;
        }
        return texts;
    }
    TEJournalPage* page;
};

// The plain form of document n: its heading keeps 12 characters before the number, 5 letters and 7
// spaces, where the register sent 10 caret-marked characters and 2 spaces.
QStringList document(int n) {
    const QString number = QString::number(n);
    return {QStringLiteral("TOTAL") + QString(7, QLatin1Char(' ')) + number,
            number + QStringLiteral("/2"), number + QStringLiteral("/3")};
}

}  // namespace

class EJournalPageTest : public QObject {
    Q_OBJECT
private slots:
    void theNumberBoxSwitchesBetweenNumbersAndPeriod();
    void fiveToFiveReadsOneDocumentInBoldAndEnablesSave();
    void missingNumbersAreSkippedSilently();
    void sevenToFiveSaysSoAndLeavesTheView();
    void aNumberThatIsNoNumberIsReported();
    void stopKeepsTheLinesReceivedInBoldAndSaysWhere();
    void aDeviceErrorKeepsTheLinesAndSaysWhere();
    void aPeriodDownloadsItsDocuments();
    void periodMessages();
    void theSavedFileHoldsThePlainLines();
};

void EJournalPageTest::theNumberBoxSwitchesBetweenNumbersAndPeriod() {
    TJournalApp app;
    auto& page = *app.page;
    QCOMPARE(page.chbxKLrangeBynum->text(), QStringLiteral("By document number:"));
    QVERIFY(!page.chbxKLrangeBynum->isChecked());
    const QList<QWidget*> numbers{page.edKLfromNo, page.edKLtoNo, page.lbFromNo, page.lbToNo};
    const QList<QWidget*> pickers{page.dtpKLstartDate, page.dtpKLstartTime, page.dtpKLtoDate,
                                  page.dtpKLtoTime};
    // Toggling off, on and off checks both directions: the number fields and their labels follow
    // the box, and the four pickers take the opposite state.
    for (const bool checked : {false, true, false}) {
        page.chbxKLrangeBynum->setChecked(checked);
        for (QWidget* w : numbers) QCOMPARE(w->isEnabled(), checked);
        for (QWidget* w : pickers) QCOMPARE(w->isEnabled(), !checked);
    }
    // Nothing to save and nothing to stop yet.
    QVERIFY(page.bbtnGetKLEN->isEnabled());
    QVERIFY(page.btnPrintEJ->isEnabled());
    QVERIFY(!page.bbtnSaveKLtoFile->isEnabled());
    QVERIFY(!page.bbtnStopKLdate->isEnabled());
    // Digits only.
    page.chbxKLrangeBynum->setChecked(true);
    page.edKLfromNo->clear();
    // Typing "1a-2" keeps only the digits, leaving "12".
    QTest::keyClicks(page.edKLfromNo, QStringLiteral("1a-2"));
    QCOMPARE(page.edKLfromNo->text(), QStringLiteral("12"));
}

void EJournalPageTest::fiveToFiveReadsOneDocumentInBoldAndEnablesSave() {
    TJournalApp app;
    app.byNumber("5", "5");
    // The message count is taken before the click, so the check after it shows the download raised
    // no box.
    const qsizetype messages = app.messageTexts().size();
    app.page->bbtnGetKLEN->click();
    QCOMPARE(app.viewLines(), document(5));
    // Only the heading's TOTAL is bold; the other two lines give empty strings.
    QCOMPARE(app.boldTexts(), (QStringList{QStringLiteral("TOTAL"), QString(), QString()}));
    QVERIFY(app.page->bbtnSaveKLtoFile->isEnabled());
    QVERIFY(app.page->bbtnGetKLEN->isEnabled());
    QVERIFY(!app.page->bbtnStopKLdate->isEnabled());
    QCOMPARE(app.messageTexts().size(), messages);
    QCOMPARE(app.window->statusPanelText(1), QString());

    // Printed documents show as the register sent them.
    app.page->btnPrintEJ->click();
    // After Print the view shows the raw heading with its carets, and Save stays enabled.
    QCOMPARE(app.viewLines(), (QStringList{QStringLiteral("^T^O^T^A^L  5"), QStringLiteral("5/2"),
                                           QStringLiteral("5/3")}));
    QVERIFY(app.page->bbtnSaveKLtoFile->isEnabled());
}

void EJournalPageTest::missingNumbersAreSkippedSilently() {
    TJournalApp app;
    app.byNumber("2", "4");
    const qsizetype messages = app.messageTexts().size();
    app.page->bbtnGetKLEN->click();
    // The range 2 to 4 reads documents 2 and 4; the missing 3 adds no lines, no message and no
    // status text.
    QCOMPARE(app.viewLines(), document(2) + document(4));
    QCOMPARE(app.messageTexts().size(), messages);
    QCOMPARE(app.window->statusPanelText(1), QString());
}

void EJournalPageTest::sevenToFiveSaysSoAndLeavesTheView() {
    TJournalApp app;
    app.byNumber("1", "1");
    app.page->bbtnGetKLEN->click();
    app.byNumber("7", "5");
    app.page->bbtnGetKLEN->click();
    // The check that From is not greater than To comes before anything is asked of the register.
    QCOMPARE(app.messageTexts().last(),
             QStringLiteral("\"From number\" cannot be bigger than \"To number\""));
    // Nothing was asked: the view still holds the earlier download.
    QCOMPARE(app.viewLines(), document(1));
    QVERIFY(app.page->bbtnSaveKLtoFile->isEnabled());
}

void EJournalPageTest::aNumberThatIsNoNumberIsReported() {
    TJournalApp app;
    app.byNumber("", "5");
    app.page->bbtnGetKLEN->click();
    // An empty From field fails the integer conversion and is reported as an exception from
    // getKLENbyNum; afterwards Get stays enabled and Save stays disabled.
    QCOMPARE(
        app.messageTexts().last(),
        QStringLiteral("Exception in method \"getKLENbyNum\":'' is not a valid integer value"));
    QVERIFY(app.page->bbtnGetKLEN->isEnabled());
    QVERIFY(!app.page->bbtnSaveKLtoFile->isEnabled());
}

void EJournalPageTest::stopKeepsTheLinesReceivedInBoldAndSaysWhere() {
    TJournalApp app;
    app.byNumber("1", "5");
    // "Stop read" is clicked as soon as the window takes events during the
    // download: the download ends after the first line.
    bool stopWasOn = false;
    // With a zero delay the lambda runs only when the event loop next runs, which happens inside
    // the download started by the click below; it records whether Stop was enabled and Get
    // disabled at that moment.
    QTimer::singleShot(0, app.page, [&app, &stopWasOn] {
        stopWasOn = app.page->bbtnStopKLdate->isEnabled() && !app.page->bbtnGetKLEN->isEnabled();
        app.page->bbtnStopKLdate->click();
    });
    app.page->bbtnGetKLEN->click();
    QVERIFY(stopWasOn);
    QCOMPARE(app.viewLines(), document(1).mid(0, 1));
    // The one line kept is document 1's heading, still with its bold TOTAL.
    QCOMPARE(app.boldTexts(), QStringList{QStringLiteral("TOTAL")});
    QCOMPARE(app.window->statusPanelText(1),
             QStringLiteral("Stopped in document 1; lines kept: 1."));
    QVERIFY(!app.page->bbtnStopKLdate->isEnabled());
    QVERIFY(app.page->bbtnSaveKLtoFile->isEnabled());

    // The next download starts with the stop flag cleared.
    app.byNumber("4", "5");
    app.page->bbtnGetKLEN->click();
    QCOMPARE(app.viewLines(), document(4) + document(5));
}

void EJournalPageTest::aDeviceErrorKeepsTheLinesAndSaysWhere() {
    TJournalApp app;
    app.byNumber("1", "5");
    // Seven answers go through (document 1 whole, then document 2 selected
    // and its first line); the eighth is refused.
    for (int i = 0; i < 7; ++i) app.simulator->faults().queue({sim::FaultKind::delay, 0});
    app.simulator->faults().queue({sim::FaultKind::deviceError, err::kNoPaper});
    app.page->bbtnGetKLEN->click();
    // Three lines of document 1 and the first line of document 2 make the four lines the status
    // text reports.
    QCOMPARE(app.viewLines(), document(1) + document(2).mid(0, 1));
    QCOMPARE(app.boldTexts().last(), QStringLiteral("TOTAL"));
    const QString said = app.window->statusPanelText(1);
    QVERIFY2(said.startsWith(QStringLiteral("Stopped in document 2: ")) &&
                 said.endsWith(QStringLiteral("; lines kept: 4.")),
             qPrintable(said));
    QVERIFY(app.page->bbtnSaveKLtoFile->isEnabled());
}

void EJournalPageTest::aPeriodDownloadsItsDocuments() {
    TJournalApp app;
    // July 2 at 00:00 to July 4 at 23:00 covers the documents dated July 2 and July 4 at 10:00;
    // there is no document 3, and 1 and 5 fall outside.
    app.period(QDateTime(QDate(2024, 7, 2), QTime(0, 0)),
               QDateTime(QDate(2024, 7, 4), QTime(23, 0)));
    app.page->bbtnGetKLEN->click();
    QCOMPARE(app.viewLines(), document(2) + document(4));
}

void EJournalPageTest::periodMessages() {
    TJournalApp app;
    // Each case pairs a period with the message it must raise: the first lies in March 2023,
    // before any document in the journal, and the second ends one second before it starts.
    struct Case {
        QDateTime start, end;
        QString message;
    } const cases[] = {
        // The spring gap, with the register switching summer time itself.
        {QDateTime(QDate(2023, 3, 26), QTime(1, 30)), QDateTime(QDate(2023, 3, 26), QTime(3, 0)),
         QStringLiteral("No documents in the period")},
        {QDateTime(QDate(2024, 7, 2), QTime(0, 0, 1)), QDateTime(QDate(2024, 7, 2), QTime(0, 0)),
         QStringLiteral("End date cannot be smaller than start date!")},
    };
    // After showing its message, each case must leave the view empty, Save disabled and Get
    // enabled.
    for (const Case& c : cases) {
        app.period(c.start, c.end);
        app.page->bbtnGetKLEN->click();
        QCOMPARE(app.messageTexts().last(), c.message);
        QVERIFY(app.viewLines().isEmpty());
        QVERIFY(!app.page->bbtnSaveKLtoFile->isEnabled());
        QVERIFY(app.page->bbtnGetKLEN->isEnabled());
    }
}

void EJournalPageTest::theSavedFileHoldsThePlainLines() {
    TJournalApp app;
    app.byNumber("4", "5");
    app.page->bbtnGetKLEN->click();
    // No extension given: ".txt" is added.
    app.dialogs.queueFileName(app.path(QStringLiteral("ej")));
    app.page->bbtnSaveKLtoFile->click();
    const QString saved = app.path(QStringLiteral("ej.txt"));
    // The confirmation names the full path, with the extension added.
    QCOMPARE(app.messageTexts().last(), QStringLiteral("EJ saved to: ") + saved);
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file starts with three bytes before the text, then the view's plain lines with carets
    // and bold dropped, each followed by a newline, the last included.
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF"
                                        "TOTAL       4\n4/2\n4/3\n"
                                        "TOTAL       5\n5/2\n5/3\n"));

    // Cancel writes nothing.
    const qsizetype messages = app.messageTexts().size();
    // Nothing is queued for the file dialog this time.
    app.page->bbtnSaveKLtoFile->click();
    QCOMPARE(app.messageTexts().size(), messages);

    // A save that fails says so and leaves the earlier file as it was (here
    // the new content has nowhere to go before it would replace the file).
    QVERIFY(QDir().mkpath(saved + QStringLiteral(".tmp")));
    app.byNumber("1", "1");
    app.page->bbtnGetKLEN->click();
    app.dialogs.queueFileName(saved);
    // Document 1 is in the view now, so a save that went through would have replaced document 4's
    // heading.
    app.page->bbtnSaveKLtoFile->click();
    QVERIFY2(app.messageTexts().last().startsWith(
                 QStringLiteral("Exception in method \"bbtnSaveKLtoFileClick\":")),
             qPrintable(app.messageTexts().last()));
    QFile again(saved);
    QVERIFY(again.open(QIODevice::ReadOnly));
    // Skipping the three leading bytes, the next 13 are document 4's heading (5 letters, 7 spaces
    // and the digit), so the file still holds the earlier save.
    QCOMPARE(again.readAll().mid(3, 13), QByteArray("TOTAL       4"));
}

QTEST_MAIN(EJournalPageTest)
#include "ejournal_page_test.moc"
