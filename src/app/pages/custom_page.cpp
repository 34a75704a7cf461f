/*
 * Builds the custom command page: a command number and parameter text, the hex packets of the last
 * exchange, and a log table. Execute asks for confirmation and checks the number and the text's
 * code page. It adds the entry to history, runs the command, appends a log row and updates the
 * status. The device's send and receive callbacks fill the hex and answer fields for every
 * exchange while they are set, and the destructor clears them. Up and Down in the command field
 * step through the history, and typing a number shows the described commands that match it.
 */
#include "app/pages/custom_page.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>
#include <array>
#include <stdexcept>

#include "app/app_dialogs.h"
#include "app/app_folders.h"
#include "app/dm.h"
#include "app/pages/named_widget.h"
#include "app/pages/page_operation.h"
#include "app/pages/shell.h"
#include "records/console_command.h"
#include "records/described_commands.h"
#include "util/durable_file.h"
#include "util/int_text.h"

namespace tessel {

namespace {

// Highest command number accepted, so the number fits the 16-bit cast made when sending.
constexpr int kHighestCommand = 0xFFFF;

// The exchange log's columns: shown translated, saved with these names in
// every language.
constexpr std::array<const char*, 6> kLogColumns{
    QT_TRANSLATE_NOOP("tessel::TCustomPage", "Time"),
    QT_TRANSLATE_NOOP("tessel::TCustomPage", "Command"),
    QT_TRANSLATE_NOOP("tessel::TCustomPage", "Data"),
    QT_TRANSLATE_NOOP("tessel::TCustomPage", "Answer"),
    QT_TRANSLATE_NOOP("tessel::TCustomPage", "Error code"),
    QT_TRANSLATE_NOOP("tessel::TCustomPage", "Error text")};

// The packet parts as the events deliver them, one blank after each byte,
// joined with single blanks.
QString packetHex(const std::string& header, const std::string& data, const std::string& footer) {
    // Concatenating the parts and trimming drops only the blank after the last byte; for example
    // "01 " + "02 " + "03 " gives "01 02 03".
    return QString::fromStdString(header + data + footer).trimmed();
}

// TAB and line feed as the escapes a person types, so a logged text stays
// on one line and in its column.
QString visible(QString text) {
    // For example "a\tb\n" becomes "a[TAB]b[LF]".
    return text.replace('\t', QStringLiteral("[TAB]")).replace('\n', QStringLiteral("[LF]"));
}

// Gives "Name — in: p (rules), …; out: q (rules)". A direction with no parameters is left out, and
// the dash appears only if one of them remains; showDescription cuts at that dash.
QString describedText(const TCommandsItem& item) {
    QStringList parts;
    for (const auto& [direction, params] : {std::pair{QObject::tr("in"), &item.iParams()},
                                            std::pair{QObject::tr("out"), &item.oParams()}}) {
        QStringList names;
        for (const TIOItem& p : *params)
            names << QStringLiteral("%1 (%2)").arg(QString::fromStdString(p.Name),
                                                   QString::fromStdString(parameterRules(p)));
        if (!names.isEmpty()) parts << direction + QStringLiteral(": ") + names.join(", ");
    }
    return QString::fromStdString(item.HumanName3()) +
           (parts.isEmpty() ? QString() : QStringLiteral(" — ") + parts.join("; "));
}

}  // namespace

TCustomPage::TCustomPage(TShell& shell, QWidget* parent)
    : TPage(shell, TAccess::WhenConnected, parent),
      ed_CMD(named(new QLineEdit, "ed_CMD")),
      lbCommandDescription(named(new QLabel, "lbCommandDescription")),
      ed_INP_STR(named(new QLineEdit, "ed_INP_STR")),
      ed_HEXINPUT(named(new QLineEdit, "ed_HEXINPUT")),
      ed_OUTPUT(named(new QLineEdit, "ed_OUTPUT")),
      ed_HEXOUTPUT(named(new QLineEdit, "ed_HEXOUTPUT")),
      bbtnExecute(named(new QPushButton(tr("Execute")), "bbtnExecute")),
      lb36(named(new QLabel(tr("The TAB and Line Feed characters")), "lb36")),
      lb37(named(new QLabel(tr("can be passed with [\\t] and [\\lf] or [tab], [lf]")), "lb37")),
      dbgExchangeLog(named(new QTableWidget(0, 6), "dbgExchangeLog")),
      bbtnSaveExchangeLog(named(new QPushButton(tr("Save log...")), "bbtnSaveExchangeLog")),
      fDevice(shell.dm().fDevice),
      fHistory(std::make_unique<TCommandHistory>(historyPath())) {
    // Digits only, and an empty field is allowed; execute still rejects numbers above
    // kHighestCommand.
    ed_CMD->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ed_CMD));
    // The filter catches Up and Down for the history.
    ed_CMD->installEventFilter(this);
    for (QLineEdit* display : {ed_HEXINPUT, ed_OUTPUT, ed_HEXOUTPUT}) display->setReadOnly(true);
    lbCommandDescription->setWordWrap(true);
    QStringList columns;
    // Translated in the same context the names were marked with; the saved log keeps them
    // untranslated.
    for (const char* column : kLogColumns) columns << tr(column);
    dbgExchangeLog->setHorizontalHeaderLabels(columns);
    dbgExchangeLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgExchangeLog->horizontalHeader()->setStretchLastSection(true);

    auto* command = new QHBoxLayout;
    command->addWidget(ed_CMD);
    command->addWidget(lbCommandDescription, 1);
    auto* fields = new QFormLayout;
    fields->addRow(tr("Command:"), command);
    fields->addRow(tr("Data:"), ed_INP_STR);
    fields->addRow(QString(), lb36);
    fields->addRow(QString(), lb37);
    fields->addRow(QString(), bbtnExecute);
    fields->addRow(tr("Input (HEX):"), ed_HEXINPUT);
    fields->addRow(tr("Output:"), ed_OUTPUT);
    fields->addRow(tr("Output (HEX):"), ed_HEXOUTPUT);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(dbgExchangeLog, 1);
    layout->addWidget(bbtnSaveExchangeLog, 0, Qt::AlignRight);

    connect(ed_CMD, &QLineEdit::textChanged, this, [this] { showDescription(); });
    connect(bbtnExecute, &QPushButton::clicked, this, [this] { bbtnExecuteClick(); });
    connect(bbtnSaveExchangeLog, &QPushButton::clicked, this,
            [this] { bbtnSaveExchangeLogClick(); });

    // The device component tells of every exchange while a sniffer is on,
    // whichever page sent it.
    fDevice.OnSendCommand = [this](TFiscalDevice&, bool, std::int64_t, const std::string&,
                                   const std::string& header, const std::string& data,
                                   const std::string& footer, const std::string&,
                                   const std::string&, const std::string&) {
        // Only the packet parts are used; the other arguments of the callback are ignored.
        ed_HEXINPUT->setText(packetHex(header, data, footer));
    };
    fDevice.OnReceiveAnswer = [this](TFiscalDevice&, bool, std::int64_t, const std::string&,
                                     const std::string& header, const std::string& data,
                                     const std::string& footer, const std::string& text,
                                     const std::string&, const std::string&) {
        // The answer's text and its packet in hex are both replaced on every answer.
        ed_OUTPUT->setText(QString::fromStdString(text));
        ed_HEXOUTPUT->setText(packetHex(header, data, footer));
    };
}

TCustomPage::~TCustomPage() {
    // Cleared so the device, which outlives this page, never calls lambdas that capture the
    // destroyed page.
    fDevice.OnSendCommand = nullptr;
    fDevice.OnReceiveAnswer = nullptr;
}

// Any runtime_error from the folder lookup gives an empty path.
std::string TCustomPage::historyPath() {
    try {
        return getFolders().appData + "command_history.json";
    } catch (const std::runtime_error&) {
        // Without a home folder the history lives for this run only.
        return {};
    }
}

void TCustomPage::setCommandsEnabled(bool Value) {
    bbtnExecute->setEnabled(Value);
    bbtnSaveExchangeLog->setEnabled(Value);
}

bool TCustomPage::eventFilter(QObject* watched, QEvent* event) {
    // Anything other than a key press in the command field goes to the base class.
    if (watched != ed_CMD || event->type() != QEvent::KeyPress)
        return TPage::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up) {
        // With no older entry both fields stay as they are, but the key is still consumed.
        if (const TCommandEntry* entry = fHistory->older()) {
            ed_CMD->setText(entry->command);
            ed_INP_STR->setText(entry->data);
        }
        return true;
    }
    if (key == Qt::Key_Down) {
        // newer() always returns an entry by value, and both fields are set from it.
        const TCommandEntry entry = fHistory->newer();
        ed_CMD->setText(entry.command);
        ed_INP_STR->setText(entry.data);
        return true;
    }
    // Other keys go on to the field and are typed as usual.
    return false;
}

void TCustomPage::bbtnExecuteClick() {
    const TShowErrOff errorsToStatusBar(shell());
    // An empty command does nothing, and no question is asked.
    if (ed_CMD->text().isEmpty()) return;
    if (shell().dm().misc.myQuestion(shell().msgAreUsure(), tr("Custom command").toStdString(),
                                     TMiscDialogTypes::qstn_YesNo_SBtn) != kDialogYes) {
        // Both sniffers end switched off, whatever the answer to the question.
        setConsoleSniffers(fDevice, false);
        return;
    }
    try {
        // execute throws for a bad number; the message shows under this handler's name.
        execute(ed_CMD->text(), ed_INP_STR->text());
    } catch (const std::exception& e) {
        shell().showException("bbtnExecuteClick", e.what());
    }
}

void TCustomPage::execute(const QString& command, const QString& data) {
    const std::optional<std::int32_t> number = textToInt32(command.toStdString());
    // Rejects text that does not parse and numbers above 65535; for example "70000" throws
    // out_of_range and nothing is sent.
    if (!number || *number > kHighestCommand)
        throw std::out_of_range("'" + command.toStdString() + "' is not a command number");
    const std::string typed = data.toStdString();
    bool lossy = false;
    // A refusal names the first character that cannot go out and its position. Answering No
    // returns before anything is added to history or sent; Yes sends with lossy set.
    const ParamText asTyped = consoleParamText(typed, false);
    if (const auto& lost = asTyped.refusal()) {
        const QString question =
            tr("\"%1\" at character %2 is not in the register's code page 1251 and goes out "
               "as \"?\". Send it anyway?")
                .arg(QString::fromStdString(lost->character))
                .arg(lost->position);
        if (shell().dm().misc.myQuestion(question.toStdString(), tr("Custom command").toStdString(),
                                         TMiscDialogTypes::qstn_YesNo_SBtn) != kDialogYes)
            return;
        lossy = true;
    }
    // Added only after every check has passed, so a command that was refused or given up is never
    // recalled.
    fHistory->add({command, data});
    CommandOutcome outcome;
    {
        // The operation lives only for the run, so logging and the status happen after it ends.
        TPageOperation operation(shell(), nullptr, false);
        outcome = runConsoleCommand(fDevice, static_cast<std::uint16_t>(*number), typed, lossy);
    }
    // The logged texts come from the same number, text and lossy flag that were sent.
    logExchange(command,
                consoleLogTexts(static_cast<std::uint16_t>(*number), typed, lossy, outcome),
                outcome);
    // The panel says the command ran only when StatusUpdate accepts the outcome.
    if (shell().StatusUpdate(outcome)) shell().setStatusPanelText(1, tr("Command executed."));
}

void TCustomPage::logExchange(const QString& command, const ConsoleLogTexts& shown,
                              const CommandOutcome& outcome) {
    // Each exchange adds a row at the end, with its six cells in the order of kLogColumns.
    const int row = dbgExchangeLog->rowCount();
    dbgExchangeLog->insertRow(row);
    const QStringList cells{QTime::currentTime().toString(QStringLiteral("HH:mm:ss")),
                            command,
                            visible(QString::fromStdString(shown.request)),
                            visible(QString::fromStdString(shown.answer)),
                            QString::number(outcome.code),
                            QString::fromStdString(outcome.message)};
    for (int column = 0; column < cells.size(); ++column)
        dbgExchangeLog->setItem(row, column, new QTableWidgetItem(cells[column]));
    dbgExchangeLog->scrollToBottom();
}

void TCustomPage::bbtnSaveExchangeLogClick() {
    const QString fileName = shell().dialogs().saveFileName(
        tr("Save exchange log"), tr("Text files (*.txt)"), QStringLiteral("exchange_log.txt"));
    // An empty name means the dialog was cancelled; nothing is written.
    if (fileName.isEmpty()) return;
    QStringList lines;
    QStringList header;
    // The header uses the untranslated column names, so saved logs look the same in every
    // language.
    for (const char* column : kLogColumns) header << QString::fromLatin1(column);
    lines << header.join('\t');
    for (int row = 0; row < dbgExchangeLog->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < dbgExchangeLog->columnCount(); ++column)
            cells << dbgExchangeLog->item(row, column)->text();
        lines << cells.join('\t');
    }
    // Tab-separated cells, one line per row, each line ending in a line feed, written as UTF-8.
    const QByteArray text = (lines.join('\n') + '\n').toUtf8();
    // The file is replaced as a whole; if that fails, an alert names the file.
    if (!replaceFileDurably(fileName.toStdString(),
                            std::string_view(text.constData(), text.size())))
        shell().dm().misc.myAlert(tr("Cannot write \"%1\".").arg(fileName).toStdString(), "Tessel",
                                  TMiscDialogTypes::inf_OkBtn);
}

void TCustomPage::showDescription() {
    const std::optional<std::int32_t> number = textToInt32(ed_CMD->text().toStdString());
    QStringList described;
    // Text that is not a number matches no command, so the label is cleared.
    if (number)
        for (const TCommandsItem* item : describedCommandsOf(fDevice, *number))
            described << describedText(*item);
    lbCommandDescription->setToolTip(described.join('\n'));
    // With no match value(0) gives an empty text; with one match the full description is shown.
    if (described.size() <= 1) {
        lbCommandDescription->setText(described.value(0));
        return;
    }
    QStringList names;
    // With several matches only each name (the text before the dash) goes in the label, while the
    // tooltip holds every full description, one per line.
    for (const QString& text : described) names << text.section(QStringLiteral(" — "), 0, 0);
    lbCommandDescription->setText(
        tr("%n described commands: %1", nullptr, static_cast<int>(described.size()))
            .arg(names.join(", ")));
}

}  // namespace tessel
