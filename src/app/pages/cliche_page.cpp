/*
 * Builds the Date & Logo page, with a clock group of date and time pickers and their buttons on
 * the left and the logo panel on the right. Register reads and writes go through readClock,
 * writeClock and printDiagnostic inside a TPageOperation with no progress bar or navigation lock.
 * The shell reports the results. showOnPickers and pickersTime convert between TLocalDateTime and
 * the two pickers, which start at the PC's clock.
 */
#include "app/pages/cliche_page.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "app/dm.h"
#include "app/pages/named_widget.h"
#include "app/pages/page_operation.h"
#include "app/pages/shell.h"
#include "records/clock_transfer.h"
#include "records/service_actions.h"

namespace tessel {

TClichePage::TClichePage(TShell& shell, QWidget* parent)
    : TPage(shell, TAccess::WhenConnected, parent),
      dtpDate(named(new QDateEdit, "dtpDate")),
      dtpTime(named(new QTimeEdit, "dtpTime")),
      bbtnGetDatePC(named(new QPushButton(tr("Datetime from PC")), "bbtnGetDatePC")),
      bbtnGetDateECR(named(new QPushButton(tr("Datetime from device")), "bbtnGetDateECR")),
      bbtnSetDateECR(named(new QPushButton(tr("Save datetime")), "bbtnSetDateECR")),
      logoPanel(new TLogoPanel(shell)) {
    // The register's year has two digits.
    dtpDate->setDateRange(QDate(kFirstRegisterYear, 1, 1), QDate(kLastRegisterYear, 12, 31));
    // The date is shown as day.month.four-digit year.
    dtpDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dtpDate->setCalendarPopup(true);
    dtpTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // Members are initialised before the body runs, so pcClock already holds pcLocalNow here and
    // the pickers start at the PC's time.
    showOnPickers(pcClock());

    auto* clock = new QGroupBox;
    auto* pickers = new QFormLayout;
    pickers->addRow(dtpDate);
    pickers->addRow(dtpTime);
    auto* clockLayout = new QVBoxLayout(clock);
    clockLayout->addLayout(pickers);
    for (QPushButton* button : {bbtnGetDatePC, bbtnGetDateECR, bbtnSetDateECR})
        clockLayout->addWidget(button);
    // bbtnPrintDiag1 is created here, so setCommandsEnabled can include it once construction is
    // done.
    addDiagnosticPrint(clockLayout);
    clockLayout->addStretch();

    // The clock on the left; the logo takes the room to its right.
    auto* halves = new QHBoxLayout;
    halves->addWidget(clock);
    halves->addWidget(logoPanel);
    halves->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(halves);
    layout->addStretch();

    connect(bbtnGetDatePC, &QPushButton::clicked, this, [this] { bbtnGetDatePCClick(); });
    connect(bbtnGetDateECR, &QPushButton::clicked, this,
            [this] { readClockInto("bbtnGetDateECRClick"); });
    connect(bbtnSetDateECR, &QPushButton::clicked, this, [this] { bbtnSetDateECRClick(); });
}

void TClichePage::setCommandsEnabled(bool Value) {
    for (QPushButton* button : {bbtnGetDatePC, bbtnGetDateECR, bbtnSetDateECR, bbtnPrintDiag1})
        button->setEnabled(Value);
    // The logo panel has its own buttons, and they get the same state.
    logoPanel->setCommandsEnabled(Value);
}

void TClichePage::addDiagnosticPrint(QBoxLayout* layout) {
    bbtnPrintDiag1 = named(new QPushButton(tr("Print diagnostic")), "bbtnPrintDiag1");
    layout->addWidget(bbtnPrintDiag1);
    connect(bbtnPrintDiag1, &QPushButton::clicked, this, [this] {
        try {
            TPageOperation operation(shell(), nullptr, false);
            // The command's status goes straight to StatusUpdate and is not used further.
            shell().StatusUpdate(printDiagnostic(shell().dm().fDevice));
        } catch (const std::exception& e) {
            shell().showException("bbtnPrintDiag1Click", e.what());
        }
    });
}

void TClichePage::readCliche() {
    // The page's read is the clock read, reported under its own label.
    readClockInto("readCliche");
}

void TClichePage::readClockInto(const char* label) {
    try {
        TPageOperation operation(shell(), nullptr, false);
        const TClockRead read = readClock(shell().dm().fDevice);
        // The pickers change only when reportOutcome accepts the status and the answer carries a
        // time.
        if (shell().reportOutcome(label, read.outcome) && read.time) showOnPickers(read.time->time);
    } catch (const std::exception& e) {
        shell().showException(label, e.what());
    }
}

void TClichePage::bbtnGetDatePCClick() {
    showOnPickers(pcClock());
}

void TClichePage::bbtnSetDateECRClick() {
    try {
        TPageOperation operation(shell(), nullptr, false);
        TFiscalDevice& device = shell().dm().fDevice;
        const TLocalDateTime t = pickersTime();
        const TClockWrite write = writeClock(device, t);
        // A summer-time refusal is reported but does not end the handler. write.outcome alone
        // decides whether the saved message is shown.
        if (write.summerTimeRefusal) shell().StatusUpdate(*write.summerTimeRefusal);
        if (!shell().StatusUpdate(write.outcome)) return;
        shell().dm().misc.myInformation(shell().msg_DataSavedToEcr(), "Tessel",
                                        TMiscDialogTypes::inf_OkBtn);
    } catch (const std::exception& e) {
        shell().showException("bbtnSetDateECRClick", e.what());
    }
}

void TClichePage::showOnPickers(const TLocalDateTime& t) {
    dtpDate->setDate(QDate(t.year, t.month, t.day));
    // Milliseconds are kept even though the time picker shows only seconds, so pickersTime returns
    // them unchanged.
    dtpTime->setTime(QTime(t.hour, t.minute, t.second, t.millisecond));
}

TLocalDateTime TClichePage::pickersTime() const {
    const QDate date = dtpDate->date();
    const QTime time = dtpTime->time();
    // The fields go in year, month, day, hour, minute, second, millisecond order, the same order
    // showOnPickers reads them in.
    return {date.year(),   date.month(),  date.day(), time.hour(),
            time.minute(), time.second(), time.msec()};
}

}  // namespace tessel
