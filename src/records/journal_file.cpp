/*
 * Writes the journal as a UTF-8 text file with a byte-order mark. Each line has its bold carets
 * removed through doBold and ends with LF, whether the text is built all at once or appended line
 * by line through a durable writer.
 */
#include "records/journal_file.h"

#include "util/journal_bold.h"

namespace tessel {

std::string journalPlainLine(std::string_view line) {
    return doBold({std::string(line)}).lines.front();
}

std::string journalFileText(const StringList& lines) {
    std::string text(kUtf8Bom);
    for (const std::string& line : lines) text += journalPlainLine(line) + '\n';
    return text;
}

TJournalFileWriter::TJournalFileWriter(const std::filesystem::path& target) : fFile(target) {
    fFile.append(kUtf8Bom);
}

bool TJournalFileWriter::append(std::string_view line) {
    return fFile.append(journalPlainLine(line) + '\n');
}

}  // namespace tessel
