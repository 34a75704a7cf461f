#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "records/record_file.h"

namespace tessel {

class TShell;

// The import's file, as every record page asks for it: when the grid holds
// rows the question "Importing will clear the current table." or the page's
// own `question` (No ends here), then the open dialog. Nothing when
// cancelled, when the file is missing ("File does not exist.") or cannot be
// read (shown under `label`).
std::optional<QByteArray> chooseImportFile(TShell& shell, bool gridHasRows, const char* label,
                                           const QString& question = {});

// How the import reads its file. A file that is not UTF-8 is read in the
// code page its letters point to: its first lines so read are shown with the
// question whether they are right; No shows them read in the other code
// page. Nothing when both are refused.
std::optional<CsvReadOptions> importOptions(TShell& shell, const QByteArray& content);

// After an import: what the register will take otherwise than written (the
// first warning and how many there are), when there is such a thing.
void showWarnings(TShell& shell, const std::vector<CsvProblem>& warnings);

// Shows the first problem of an import checked whole ("Line L, column "C":
// reason"); false when there is none.
bool showFirstProblem(TShell& shell, const std::vector<CsvProblem>& problems);

// The export's file replaced as a whole; false, with the reason shown under
// `label`, when it was not written (an earlier file then stays as it was).
bool writeExportFile(TShell& shell, const QString& fileName, const std::string& text,
                     const char* label);

}  // namespace tessel
