// The clock half of "Date & Logo" and the Fiscalization page against the
// in-process register.
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include "app/pages/cliche_page.h"
#include "app/pages/fiscalization_page.h"
#include "errors/error_codes.h"
#include "support/sim_fixture.h"

using namespace tessel;
using tessel::testing::TSimAppFixture;

namespace {

// The register's host clock stands still at this time.
const sim::LocalSeconds kRegisterNow = sim::makeLocalTime(2023, 12, 31, 23, 59, 58);

// The register's clock is its frozen host time plus the clockOffset it keeps, so setting the clock
// shows up here as a change of offset.
sim::LocalSeconds registerClock(sim::Simulator& simulator) {
    return kRegisterNow + simulator.registerState().snapshot().clockOffset;
}

// An empty string means no serial has been written yet.
std::string registerSerial(sim::Simulator& simulator) {
    return simulator.registerState().snapshot().serialNumber;
}

// The success message shared by the save checks in both fixtures.
const QString kSaved = QStringLiteral("The data was saved in the device.");

// A connected window over a register whose clock stands still, showing
// "Date & Logo" as connecting leaves it.
struct TClockApp : TSimAppFixture {
    // The host clock is fixed before connecting, so the pickers filled while connecting hold a
    // known time.
    TClockApp() {
        simulator->registerState().setHostClock([] { return kRegisterNow; });
        show();
        connect();
        page = qobject_cast<TClichePage*>(window->page(pgClishe));
    }
    TClichePage* page = nullptr;
};

// Connected, on the Fiscalization page, which then waits in no time and
// counts its waits.
struct TFiscApp : TSimAppFixture {
    // Every wait is recorded and then runs duringWait, if set, instead of pausing, so a test can
    // count waits and change the register in the middle of one.
    TFiscApp() : page(nullptr) {
        show();
        connect();
        page = &shownPage<TFiscalizationPage>(pgFiscalization);
        page->wait = [this](std::chrono::milliseconds delay) {
            waits.push_back(delay);
            if (duringWait) duringWait();
        };
    }
    TFiscalizationPage* page;
    // One entry per wait, in the order they happen.
    std::vector<std::chrono::milliseconds> waits;
    // Runs inside each wait when set; empty by default.
    std::function<void()> duringWait;
};

}  // namespace

class ClockFiscPagesTest : public QObject {
    Q_OBJECT
private slots:
    void connectingReadsTheRegistersClockIntoThePickers();
    void savedPickersBecomeTheRegistersClock();
    void aRegisterThatCannotReadItsSummerTimeStillGetsTheTime();
    void datetimeFromPcTakesThePcsClock();
    void aShortOrBlankSerialIsNotSent();
    void theSerialQuestionNamesWhatItWritesAndWhatTheRegisterHolds();
    void noToFiscalizationStillRefreshesAfterTheWait();
    void anEmptySerialAsksForOneFirst();
    void aFiscalizedRegisterKeepsTheButtonOff();
};

void ClockFiscPagesTest::connectingReadsTheRegistersClockIntoThePickers() {
    TClockApp app;
    auto& page = *app.page;
    QCOMPARE(app.window->currentPage(), static_cast<int>(pgClishe));
    // The offset starts at zero, so the pickers show kRegisterNow itself.
    QCOMPARE(page.dtpDate->date(), QDate(2023, 12, 31));
    QCOMPARE(page.dtpTime->time(), QTime(23, 59, 58));
    QVERIFY(page.bbtnSetDateECR->isEnabled());
}

void ClockFiscPagesTest::savedPickersBecomeTheRegistersClock() {
    TClockApp app;
    auto& page = *app.page;
    page.dtpDate->setDate(QDate(2024, 7, 5));
    // The 870 milliseconds are dropped: the register's clock is checked to the second, 14:03:09.
    page.dtpTime->setTime(QTime(14, 3, 9, 870));
    page.bbtnSetDateECR->click();
    QCOMPARE(app.messageTexts().last(), kSaved);
    QCOMPARE(registerClock(*app.simulator), sim::makeLocalTime(2024, 7, 5, 14, 3, 9));

    // Read back through the other button, after the pickers moved away.
    page.dtpDate->setDate(QDate(2030, 1, 1));
    // Reading back overwrites the moved pickers and gives seconds only, with no milliseconds.
    page.bbtnGetDateECR->click();
    QCOMPARE(page.dtpDate->date(), QDate(2024, 7, 5));
    QCOMPARE(page.dtpTime->time(), QTime(14, 3, 9));
    QVERIFY(page.bbtnGetDateECR->isEnabled());
}

void ClockFiscPagesTest::aRegisterThatCannotReadItsSummerTimeStillGetsTheTime() {
    TClockApp app;
    auto& page = *app.page;
    page.dtpDate->setDate(QDate(2024, 7, 5));
    page.dtpTime->setTime(QTime(14, 3, 9));
    const qsizetype before = app.messageTexts().size();
    // Only the next command gets kElementNotFound; the page reports it and goes on to set the
    // clock.
    app.simulator->faults().queue({sim::FaultKind::deviceError, err::kElementNotFound});
    page.bbtnSetDateECR->click();
    // The refusal first, then the clock is set all the same.
    QCOMPARE(app.messageTexts().size(), before + 2);
    // The first new message is the refusal, not the success text.
    QVERIFY(app.messageTexts().at(before) != kSaved);
    QCOMPARE(app.messageTexts().last(), kSaved);
    QCOMPARE(registerClock(*app.simulator), sim::makeLocalTime(2024, 7, 5, 14, 3, 9));
}

void ClockFiscPagesTest::datetimeFromPcTakesThePcsClock() {
    TClockApp app;
    auto& page = *app.page;
    // The hook stands in for the PC clock; its 7 milliseconds reach the time picker, unlike a read
    // from the register.
    page.pcClock = [] { return TLocalDateTime{2026, 2, 3, 4, 5, 6, 7}; };
    page.bbtnGetDatePC->click();
    QCOMPARE(page.dtpDate->date(), QDate(2026, 2, 3));
    QCOMPARE(page.dtpTime->time(), QTime(4, 5, 6, 7));
}

void ClockFiscPagesTest::aShortOrBlankSerialIsNotSent() {
    TFiscApp app;
    // The window must be active for the focus checks below to hold.
    app.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(app.window.get()));
    // "TS123" has five characters and the other six spaces; neither is sent and neither brings a
    // message.
    for (const QString& serial : {QStringLiteral("TS123"), QStringLiteral("      ")}) {
        // Focus starts on Fiscalize, so finding it in the serial field afterwards shows the page
        // sent the user back there.
        app.page->bbtnFiscalize->setFocus();
        const qsizetype before = app.messageTexts().size();
        app.page->ledSerial->setText(serial);
        app.page->bbtnSetSerial->click();
        QCOMPARE(app.messageTexts().size(), before);
        QVERIFY2(app.page->ledSerial->hasFocus(), qPrintable(serial));
        QCOMPARE(registerSerial(*app.simulator), std::string());
        QVERIFY(app.page->bbtnSetSerial->isEnabled());
    }
}

void ClockFiscPagesTest::theSerialQuestionNamesWhatItWritesAndWhatTheRegisterHolds() {
    TFiscApp app;
    // A fresh register has no serial, so the field starts empty.
    QCOMPARE(app.page->ledSerial->text(), QString());
    app.page->ledSerial->setText(QStringLiteral("TS1234"));
    // Unanswered, the question takes its default: No.
    app.page->bbtnSetSerial->click();
    // The last question asked is the one this click raised.
    const TDialogRequest asked = app.dialogs.messages().requests().back();
    const QString text = QString::fromStdString(asked.text);
    QVERIFY2(text.startsWith(QStringLiteral("Serial cannot be changed. Are you sure?")) &&
                 text.contains(QStringLiteral("Serial number to write: TS1234")) &&
                 text.contains(QStringLiteral("TK-81 R, no serial number, not fiscalized")),
             qPrintable(text));
    QCOMPARE(asked.title, std::string("Are you sure?"));
    QVERIFY(!asked.yesIsDefault);
    QCOMPARE(registerSerial(*app.simulator), std::string());

    // With Yes queued the same click writes the serial.
    app.dialogs.messages().queueAnswer(kDialogYes);
    app.page->bbtnSetSerial->click();
    QCOMPARE(registerSerial(*app.simulator), std::string("TS1234"));
    QCOMPARE(app.messageTexts().last(), kSaved);
    // The refresh brought the bit "serial number set": no second serial.
    QCOMPARE(app.page->ledSerial->text(), QStringLiteral("TS1234"));
    // Once the serial is set, its button turns off and Fiscalize turns on.
    QVERIFY(!app.page->bbtnSetSerial->isEnabled());
    QVERIFY(app.page->bbtnFiscalize->isEnabled());
}

void ClockFiscPagesTest::noToFiscalizationStillRefreshesAfterTheWait() {
    TFiscApp app;
    app.simulator->registerState().update([](sim::RegisterState& s) { s.serialNumber = "TS1234"; });
    app.page->ledSerial->setText(QStringLiteral("TS1234"));
    // Whatever the register holds after the wait is what the page shows.
    app.duringWait = [&] {
        app.simulator->registerState().update(
            [](sim::RegisterState& s) { s.serialNumber = "XY9876"; });
    };
    app.dialogs.messages().queueAnswer(kDialogNo);
    app.page->bbtnFiscalize->click();
    QVERIFY(QString::fromStdString(app.dialogs.messages().requests().back().text)
                .startsWith(QStringLiteral("Fiscalization. Are you sure?")));
    // Even after No the page waits once, for 2000 ms, before refreshing.
    QCOMPARE(app.waits, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(2000)});
    QCOMPARE(app.page->ledSerial->text(), QStringLiteral("XY9876"));
    QVERIFY(!app.simulator->registerState().snapshot().fiscalized);
    QVERIFY(app.page->bbtnFiscalize->isEnabled());
}

void ClockFiscPagesTest::anEmptySerialAsksForOneFirst() {
    TFiscApp app;
    // With the field empty the page asks for a serial and does not fiscalize, yet it still waits
    // once.
    app.page->ledSerial->clear();
    app.page->bbtnFiscalize->click();
    QCOMPARE(app.messageTexts().last(), QStringLiteral("Set serial number first."));
    QCOMPARE(app.waits.size(), std::size_t{1});
    QVERIFY(!app.simulator->registerState().snapshot().fiscalized);
}

void ClockFiscPagesTest::aFiscalizedRegisterKeepsTheButtonOff() {
    TFiscApp app;
    app.simulator->registerState().update([](sim::RegisterState& s) { s.serialNumber = "TS1234"; });
    app.page->ledSerial->setText(QStringLiteral("TS1234"));
    // The register wants a PIN: the empty one is refused and nothing changes.
    app.dialogs.messages().queueAnswer(kDialogYes);
    app.page->bbtnFiscalize->click();
    QVERIFY(!app.simulator->registerState().snapshot().fiscalized);
    QVERIFY(app.messageTexts().last() != QStringLiteral("Device fiscalized."));
    QVERIFY(app.page->bbtnFiscalize->isEnabled());

    // The PIN is masked, so what is displayed differs from the text typed.
    app.page->ledSAMpin->setText(QStringLiteral("1234"));
    QCOMPARE(app.page->ledSAMpin->echoMode(), QLineEdit::Password);
    QVERIFY(app.page->ledSAMpin->displayText() != QStringLiteral("1234"));
    app.dialogs.messages().queueAnswer(kDialogYes);
    app.page->bbtnFiscalize->click();
    QVERIFY(app.simulator->registerState().snapshot().fiscalized);
    QCOMPARE(app.messageTexts().last(), QStringLiteral("Device fiscalized."));
    // Each of the two Fiscalize clicks waited once.
    QCOMPARE(app.waits.size(), std::size_t{2});
    QVERIFY(!app.page->bbtnFiscalize->isEnabled());
    QVERIFY(!app.page->bbtnSetSerial->isEnabled());

    // Shown again later, the page reads the register and keeps both off.
    app.window->showPage(pgClishe);
    app.window->showPage(pgFiscalization);
    QVERIFY(!app.page->bbtnFiscalize->isEnabled());
    QCOMPARE(app.page->ledSerial->text(), QStringLiteral("TS1234"));
}

QTEST_MAIN(ClockFiscPagesTest)
#include "clock_fisc_pages_test.moc"
