/*
 * Builds the electronic journal page, where a checkbox chooses between a date and time period and
 * a pair of document numbers as the range to read. "Read EJ" and "Print EJ" both go through
 * download, which either parses the number edits or maps the period to first and last document
 * numbers with findJournalPeriod, and then reaches downloadRange through getKLENbyNum.
 * downloadRange clears the view and streams each received line into it. It also passes throttled
 * progress to status panel 1 through fProgressShown, and returns a JournalTransfer that showEnd
 * summarises. "Stop read" signals the shell's stop token, which the running download shares. "Save
 * EJ to file" writes the view's lines to a text file.
 */
#include "app/pages/ejournal_page.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <stdexcept>

#include "app/app_dialogs.h"
#include "app/dm.h"
#include "app/pages/journal_view.h"
#include "app/pages/named_widget.h"
#include "app/pages/page_operation.h"
#include "app/pages/record_files.h"
#include "app/pages/shell.h"
#include "records/clock_transfer.h"
#include "records/journal_file.h"
#include "util/int_text.h"

namespace tessel {

namespace {

// Document numbers beyond nine digits are no register's.
constexpr int kNumberDigits = 9;
// The status bar follows a download at most this often.
constexpr qint64 kProgressIntervalMs = 100;

// Nine digits give at most 999,999,999, which is below the int32 limit of 2,147,483,647, so
// documentNumber's parse cannot overflow. The pattern also accepts empty text, so an emptied edit
// still reaches documentNumber.
QLineEdit* numberEdit(const char* name) {
    auto* edit = named(new QLineEdit, name);
    edit->setMaxLength(kNumberDigits);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

// Starts on today's date and lets the calendar offer only the years from kFirstRegisterYear to
// kLastRegisterYear.
QDateEdit* dateEdit(const char* name, const TLocalDateTime& now) {
    auto* edit = named(new QDateEdit(QDate(now.year, now.month, now.day)), name);
    edit->setDateRange(QDate(kFirstRegisterYear, 1, 1), QDate(kLastRegisterYear, 12, 31));
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

// Starts at the current second and shows hours, minutes and seconds on a 24-hour clock.
QTimeEdit* timeEdit(const char* name, const TLocalDateTime& now) {
    auto* edit = named(new QTimeEdit(QTime(now.hour, now.minute, now.second)), name);
    edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return edit;
}

// Throws std::invalid_argument, quoting the text, when textToInt32 returns no value. download
// catches this and reports it under "getKLENbyNum", so nothing is downloaded.
int documentNumber(const QLineEdit* edit) {
    const std::string text = edit->text().toStdString();
    const std::optional<std::int32_t> number = textToInt32(text);
    if (!number) throw std::invalid_argument("'" + text + "' is not a valid integer value");
    return *number;
}

// Joins a date picker and a time picker into one local date and time, milliseconds included.
TLocalDateTime pickersTime(const QDateEdit* date, const QTimeEdit* time) {
    const QDate d = date->date();
    const QTime t = time->time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
}

}  // namespace

TEJournalPage::TEJournalPage(TShell& shell, QWidget* parent)
    : TPage(shell, TAccess::WhenConnected, parent),
      chbxKLrangeBynum(named(new QCheckBox(tr("By document number:")), "chbxKLrangeBynum")),
      lbFromNo(named(new QLabel(tr("From number:")), "lbFromNo")),
      lbToNo(named(new QLabel(tr("To number:")), "lbToNo")),
      edKLfromNo(numberEdit("edKLfromNo")),
      edKLtoNo(numberEdit("edKLtoNo")),
      bbtnGetKLEN(named(new QPushButton(tr("Read EJ")), "bbtnGetKLEN")),
      btnPrintEJ(named(new QPushButton(tr("Print EJ")), "btnPrintEJ")),
      bbtnStopKLdate(named(new QPushButton(tr("Stop read")), "bbtnStopKLdate")),
      bbtnSaveKLtoFile(named(new QPushButton(tr("Save EJ to file...")), "bbtnSaveKLtoFile")),
      mmo_KLEN(named(new TJournalView, "mmo_KLEN")) {
    // The clock is read once, so all four pickers start at the same instant and the default period
    // is empty rather than reversed.
    const TLocalDateTime now = pcLocalNow();
    dtpKLstartDate = dateEdit("dtpKLstartDate", now);
    dtpKLstartTime = timeEdit("dtpKLstartTime", now);
    dtpKLtoDate = dateEdit("dtpKLtoDate", now);
    dtpKLtoTime = timeEdit("dtpKLtoTime", now);

    // Date pickers fill column 0 and time pickers column 1, in rows 1 and 3. The number controls
    // sit in columns 2 and 3. Column 4 takes all spare width, so the controls stay packed to the
    // left.
    auto* range = new QGridLayout;
    range->addWidget(new QLabel(tr("Start datetime:")), 0, 0);
    range->addWidget(dtpKLstartDate, 1, 0);
    range->addWidget(dtpKLstartTime, 1, 1);
    range->addWidget(new QLabel(tr("End datetime:")), 2, 0);
    range->addWidget(dtpKLtoDate, 3, 0);
    range->addWidget(dtpKLtoTime, 3, 1);
    range->addWidget(chbxKLrangeBynum, 0, 2, 1, 2);
    range->addWidget(lbFromNo, 1, 2);
    range->addWidget(edKLfromNo, 1, 3);
    range->addWidget(lbToNo, 2, 2);
    range->addWidget(edKLtoNo, 2, 3);
    range->setColumnStretch(4, 1);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : {bbtnGetKLEN, btnPrintEJ, bbtnStopKLdate, bbtnSaveKLtoFile})
        buttons->addWidget(w);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addLayout(buttons);
    // Stretch factor 1 gives the journal view all the spare height below the two control rows.
    layout->addWidget(mmo_KLEN, 1);

    connect(chbxKLrangeBynum, &QCheckBox::toggled, this, &TEJournalPage::chbxKLrangeBynumClick);
    connect(bbtnGetKLEN, &QPushButton::clicked, this, [this] { download(TJournalAction::Read); });
    connect(btnPrintEJ, &QPushButton::clicked, this, [this] { download(TJournalAction::Print); });
    connect(bbtnStopKLdate, &QPushButton::clicked, this, &TEJournalPage::bbtnStopKLdateClick);
    connect(bbtnSaveKLtoFile, &QPushButton::clicked, this, &TEJournalPage::bbtnSaveKLtoFileClick);
    // Run once by hand because toggled fires only on a change: with the box unchecked at start,
    // the pickers are on and the number controls off.
    chbxKLrangeBynumClick();
    // The save button stays off here because the view has no lines yet.
    setCommandsEnabled(true);
}

// Save needs lines in the view as well as Value. Stop is always switched off here, and only
// downloadRange turns it on once a download actually starts.
void TEJournalPage::setCommandsEnabled(bool Value) {
    bbtnGetKLEN->setEnabled(Value);
    btnPrintEJ->setEnabled(Value);
    bbtnSaveKLtoFile->setEnabled(Value && mmo_KLEN->lineCount() > 0);
    bbtnStopKLdate->setEnabled(false);
}

// After the base class handles the new state, the command buttons follow the connection.
void TEJournalPage::connectionChanged(bool connected) {
    TPage::connectionChanged(connected);
    setCommandsEnabled(connected);
}

// Exactly one group of range controls is enabled at any time: the number edits and their labels
// when checked, the four pickers otherwise.
void TEJournalPage::chbxKLrangeBynumClick() {
    const bool byNumber = chbxKLrangeBynum->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{edKLfromNo, edKLtoNo, lbFromNo, lbToNo})
        w->setEnabled(byNumber);
    for (QWidget* w :
         std::initializer_list<QWidget*>{dtpKLstartDate, dtpKLstartTime, dtpKLtoDate, dtpKLtoTime})
        w->setEnabled(!byNumber);
}

void TEJournalPage::download(TJournalAction action) {
    // Turns the buttons off and clears the stop flag; on again however it ends.
    TPageOperation operation(shell(), nullptr, /*lockNavigation=*/true);
    // With the checkbox off, the range comes from the pickers, and getKLENbyDate handles its own
    // errors.
    if (!chbxKLrangeBynum->isChecked()) {
        getKLENbyDate(action, operation);
        return;
    }
    try {
        // The "from" edit is parsed before the "to" edit, so an invalid "from" throws before "to"
        // is read and no download starts.
        getKLENbyNum(documentNumber(edKLfromNo), documentNumber(edKLtoNo), action, operation);
    } catch (const std::exception& e) {
        shell().showException("getKLENbyNum", e.what());
    }
}

// A reversed range, for example from 20 to 10, only shows a message. Equal numbers download that
// single document.
void TEJournalPage::getKLENbyNum(int from, int to, TJournalAction action,
                                 TOperationObserver& observer) {
    // The TShowErrOff guard lasts for the whole call, covering the download and the status reset
    // below.
    TShowErrOff errorsToStatusBar(shell());
    std::optional<JournalTransfer> t;
    if (to < from)
        information(tr("\"From number\" cannot be bigger than \"To number\""));
    else
        t = downloadRange(from, to, action, observer);
    // Panel 1 is cleared on every path, so the last progress text does not linger. showEnd may
    // then write its own text there.
    shell().setStatusPanelText(1, {});
    if (t) showEnd(*t);
}

// The view is cleared first, so it holds only this range. Stop is enabled only for the time of the
// download.
JournalTransfer TEJournalPage::downloadRange(int from, int to, TJournalAction action,
                                             TOperationObserver& observer) {
    mmo_KLEN->clearLines();
    bbtnStopKLdate->setEnabled(true);
    // Invalidating the timer makes showProgress display the first line's progress at once instead
    // of waiting up to 100 ms.
    fProgressShown.invalidate();
    JournalTransfer t = downloadJournal(
        shell().dm().fDevice, from, to, action, observer,
        [this](const TJournalProgress& progress, std::string_view line) {
            // The string_view has an explicit length and need not be null-terminated, so it is
            // converted by size. Each line appears in the view as soon as it arrives.
            mmo_KLEN->appendLine(QString::fromUtf8(line.data(), static_cast<int>(line.size())));
            showProgress(progress);
        });
    // A failure's outcome goes to the shell's status handling. The returned transfer still carries
    // where it stopped, for showEnd.
    if (t.failed) shell().StatusUpdate(t.outcome);
    // What was received is shown as printed, however the download ended.
    if (action == TJournalAction::Read) mmo_KLEN->applyBold();
    return t;
}

// Maps the picked period to document numbers and then reuses the number path. A reversed period
// shows a message and moves focus to the end date.
void TEJournalPage::getKLENbyDate(TJournalAction action, TOperationObserver& observer) {
    TShowErrOff errorsToStatusBar(shell());
    try {
        const TLocalDateTime start = pickersTime(dtpKLstartDate, dtpKLstartTime);
        const TLocalDateTime end = pickersTime(dtpKLtoDate, dtpKLtoTime);
        if (journalPeriodReversed(start, end)) {
            information(tr("End date cannot be smaller than start date!"));
            dtpKLtoDate->setFocus();
            return;
        }
        TFiscalDevice& device = shell().dm().fDevice;
        // Three cases follow: a found period is downloaded, an empty one only informs, and
        // anything else is reported with its outcome.
        const TJournalPeriod period = findJournalPeriod(device, start, end);
        // A summer-time refusal is reported, but the search result below is still acted on.
        if (period.summerTimeRefusal) shell().StatusUpdate(*period.summerTimeRefusal);
        if (period.found())
            getKLENbyNum(*period.first, *period.last, action, observer);
        else if (period.empty())
            information(tr("No documents in the period"));
        else
            shell().reportOutcome("getKLENbyDate", period.outcome);
    } catch (const std::exception& e) {
        shell().showException("getKLENbyDate", e.what());
    }
}

// Signals the stop token that the running download shares with the shell. The button goes off at
// once, so the request is made only once.
void TEJournalPage::bbtnStopKLdateClick() {
    shell().stopToken().request();
    bbtnStopKLdate->setEnabled(false);
}

// An empty file name means the dialog was cancelled and nothing is written. The success message
// appears only when writeExportFile returns true.
void TEJournalPage::bbtnSaveKLtoFileClick() {
    try {
        QString fileName = shell().dialogs().saveFileName(
            tr("Save EJ to file..."), tr("Text files (*.txt)"), QStringLiteral(".txt"));
        if (fileName.isEmpty()) return;
        // "ej" becomes "ej.txt", while "ej.log" keeps its own suffix.
        if (QFileInfo(fileName).suffix().isEmpty()) fileName += QStringLiteral(".txt");
        if (writeExportFile(shell(), fileName, journalFileText(mmo_KLEN->lines()),
                            "bbtnSaveKLtoFileClick"))
            information(tr("EJ saved to: ") + fileName);
    } catch (const std::exception& e) {
        shell().showException("bbtnSaveKLtoFileClick", e.what());
    }
}

// Updates at most every 100 ms. For example, lines at 0, 40, 90 and 130 ms update the panel only
// at 0 and 130.
void TEJournalPage::showProgress(const TJournalProgress& progress) {
    if (fProgressShown.isValid() && fProgressShown.elapsed() < kProgressIntervalMs) return;
    fProgressShown.start();
    // The position is zero-based, so position 0 of a count of 5 reads "1 of 5".
    shell().setStatusPanelText(1, tr("Document %1 (%2 of %3), %4 lines")
                                      .arg(progress.document)
                                      .arg(progress.position + 1)
                                      .arg(progress.count)
                                      .arg(progress.lines));
}

// A stop takes precedence over a failure. A complete transfer writes nothing, leaving panel 1 as
// getKLENbyNum cleared it.
void TEJournalPage::showEnd(const JournalTransfer& transfer) {
    if (transfer.stopped)
        shell().setStatusPanelText(1, tr("Stopped in document %1; lines kept: %2.")
                                          .arg(transfer.document)
                                          .arg(transfer.lines));
    else if (transfer.failed)
        shell().setStatusPanelText(1, tr("Stopped in document %1: %2; lines kept: %3.")
                                          .arg(transfer.document)
                                          .arg(QString::fromStdString(transfer.outcome.message))
                                          .arg(transfer.lines));
}

// Modal information box with an OK button and the caption "Tessel".
void TEJournalPage::information(const QString& text) {
    shell().dm().misc.myInformation(text.toStdString(), "Tessel", TMiscDialogTypes::inf_OkBtn);
}

}  // namespace tessel
