/*
 * Import and export helpers shared by the record pages. chooseImportFile asks whether to clear the
 * table when rows exist, opens the file dialog and reads the whole file. importOptions then
 * decodes it, and when the encoding had to be guessed it asks the user to confirm a preview in
 * each of two code pages. showWarnings and showFirstProblem report CSV problems after a read, and
 * writeExportFile replaces the export file through replaceFileDurably. Every message goes through
 * the shell's dialogs.
 */
#include "app/pages/record_files.h"

#include <QCoreApplication>
#include <QFile>

#include "app/app_dialogs.h"
#include "app/dm.h"
#include "app/pages/record_file_texts.h"
#include "app/pages/shell.h"
#include "util/durable_file.h"
#include "util/text_file_encoding.h"

namespace tessel {

std::optional<QByteArray> chooseImportFile(TShell& shell, bool gridHasRows, const char* label,
                                           const QString& question) {
    // An empty `question` falls back to the default clear-table text.
    const QString asked =
        question.isEmpty() ? TRecordPages::tr("Importing will clear the current table.") : question;
    // The question is asked only when the grid holds rows, so an empty grid goes straight to the
    // open dialog; only No stops here.
    if (gridHasRows && shell.dm().misc.myQuestion(asked.toStdString(), TShell::msgAreUsure(),
                                                  TMiscDialogTypes::qstn_YesNo_FBtn) == kDialogNo)
        return std::nullopt;
    const QString fileName = shell.dialogs().openFileName(TRecordPages::tr("Import"),
                                                          TRecordPages::tr("CSV files (*.csv)"));
    // An empty name means the open dialog was cancelled.
    if (fileName.isEmpty()) return std::nullopt;
    QFile file(fileName);
    // Existence is checked before opening, so a missing file gets its own info box instead of an
    // error reported under `label`.
    if (!file.exists()) {
        shell.dm().misc.show_MyInfo(TRecordPages::tr("File does not exist.").toStdString());
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        shell.showException(label, file.errorString().toStdString());
        return std::nullopt;
    }
    // The whole file is read in one go as raw bytes; decoding happens later in importOptions.
    return file.readAll();
}

namespace {

// Lines of the file shown before it is imported.
constexpr int kPreviewLines = 5;
// Characters kept per preview line before "..." is appended.
constexpr int kPreviewWidth = 80;

QString encodingCaption(TextFileEncoding encoding) {
    return encoding == TextFileEncoding::cp1251 ? TRecordPages::tr("Windows-1251 (Cyrillic)")
                                                : TRecordPages::tr("Windows-1250 (Latin)");
}

// Example: a 12-line text keeps its first 5 lines, and a 100-character line becomes its first 80
// characters plus "...". A trailing '\r' is dropped so CRLF files preview the same as LF files.
QString preview(const std::string& text) {
    QStringList lines = QString::fromStdString(text).split(QLatin1Char('\n'));
    lines = lines.mid(0, kPreviewLines);
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.size() > kPreviewWidth) line = line.left(kPreviewWidth) + QStringLiteral("...");
    }
    return lines.join(QLatin1Char('\n'));
}

// The whole content is decoded in `encoding` only to build the preview; Yes is the one answer that
// accepts it.
bool looksRight(TShell& shell, const QByteArray& content, TextFileEncoding encoding) {
    const DecodedTextFile file =
        decodeTextFile(std::string_view(content.data(), content.size()), encoding);
    const QString question =
        TRecordPages::tr(
            "The file is not UTF-8. Read as %1 it begins:\n\n%2\n\nIs this text right?")
            .arg(encodingCaption(encoding), preview(file.text));
    return shell.dm().misc.myQuestion(question.toStdString(),
                                      TRecordPages::tr("File encoding").toStdString(),
                                      TMiscDialogTypes::qstn_YesNo_FBtn) == kDialogYes;
}

}  // namespace

std::optional<CsvReadOptions> importOptions(TShell& shell, const QByteArray& content) {
    const DecodedTextFile file = decodeTextFile(std::string_view(content.data(), content.size()));
    // When the decoder did not have to guess, default options are returned without asking
    // anything.
    if (!file.guessed) return CsvReadOptions{};
    // The alternative is cp1250 when cp1251 was guessed; any other guess pairs with cp1251.
    const TextFileEncoding other = file.encoding == TextFileEncoding::cp1251
                                       ? TextFileEncoding::cp1250
                                       : TextFileEncoding::cp1251;
    // The guessed code page is offered first and the other second; the first Yes wins and sets the
    // header to skipped. Two No answers give nothing, which ends the import.
    for (const TextFileEncoding encoding : {file.encoding, other})
        if (looksRight(shell, content, encoding))
            return CsvReadOptions{CsvHeader::skipped, encoding};
    return std::nullopt;
}

void showWarnings(TShell& shell, const std::vector<CsvProblem>& warnings) {
    if (warnings.empty()) return;
    // Example: with 3 warnings the text is the first warning plus a line "(and 2 more)".
    QString text = QString::fromStdString(problemText(warnings.front()));
    if (warnings.size() > 1)
        text += QLatin1Char('\n') + TRecordPages::tr("(and %1 more)").arg(warnings.size() - 1);
    shell.dm().misc.show_MyInfo(text.toStdString());
}

// Only the first problem is shown, as an alert; true tells the caller the import had one.
bool showFirstProblem(TShell& shell, const std::vector<CsvProblem>& problems) {
    if (problems.empty()) return false;
    shell.dm().misc.show_MyAlert(problemText(problems.front()));
    return true;
}

bool writeExportFile(TShell& shell, const QString& fileName, const std::string& text,
                     const char* label) {
    std::string why;
    // On failure `why` holds the reason given by replaceFileDurably, which is then shown with the
    // file name.
    if (replaceFileDurably(fileName.toStdString(), text, &why)) return true;
    shell.showException(label, TRecordPages::tr("%1 was not written: %2")
                                   .arg(fileName, QString::fromStdString(why))
                                   .toStdString());
    return false;
}

}  // namespace tessel
