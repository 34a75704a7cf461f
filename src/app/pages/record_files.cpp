#include "app/pages/record_files.h"

#include <QCoreApplication>
#include <QFile>

#include "app/app_dialogs.h"
#include "app/dm.h"
#include "app/pages/record_file_texts.h"
#include "app/pages/shell.h"
#include "util/durable_file.h"

namespace tessel {

std::optional<QByteArray> chooseImportFile(TShell& shell, bool gridHasRows, const char* label,
                                           const QString& question) {
    const QString asked =
        question.isEmpty() ? TRecordPages::tr("Importing will clear the current table.") : question;
    if (gridHasRows && shell.dm().misc.myQuestion(asked.toStdString(), TShell::msgAreUsure(),
                                                  TMiscDialogTypes::qstn_YesNo_FBtn) == kDialogNo)
        return std::nullopt;
    const QString fileName = shell.dialogs().openFileName(TRecordPages::tr("Import"),
                                                          TRecordPages::tr("CSV files (*.csv)"));
    if (fileName.isEmpty()) return std::nullopt;
    QFile file(fileName);
    if (!file.exists()) {
        shell.dm().misc.show_MyInfo(TRecordPages::tr("File does not exist.").toStdString());
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        shell.showException(label, file.errorString().toStdString());
        return std::nullopt;
    }
    return file.readAll();
}

bool showFirstProblem(TShell& shell, const std::vector<CsvProblem>& problems) {
    if (problems.empty()) return false;
    shell.dm().misc.show_MyAlert(problemText(problems.front()));
    return true;
}

bool writeExportFile(TShell& shell, const QString& fileName, const std::string& text,
                     const char* label) {
    std::string why;
    if (replaceFileDurably(fileName.toStdString(), text, &why)) return true;
    shell.showException(label, TRecordPages::tr("%1 was not written: %2")
                                   .arg(fileName, QString::fromStdString(why))
                                   .toStdString());
    return false;
}

}  // namespace tessel
