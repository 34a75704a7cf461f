#pragma once

// The journal as a text file: UTF-8 with a byte-order mark, one line of the
// journal per text line, each ending with LF (the last one too), and the
// lines as they read once the bold carets are gone.

#include <filesystem>
#include <string>
#include <string_view>

#include "util/durable_file.h"
#include "util/string_list.h"

namespace tessel {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A line as it reads printed: carets removed and the columns re-spaced. A
// line already through the bold processing stays as it is.
std::string journalPlainLine(std::string_view line);

// The whole file's content, byte-order mark first.
std::string journalFileText(const StringList& lines);

// The file as lines arrive, put in place by commit(): dropped before it, or
// after a failed write, the earlier file of that name stays as it was.
class TJournalFileWriter {
public:
    explicit TJournalFileWriter(const std::filesystem::path& target);
    bool good() const { return fFile.good(); }
    bool append(std::string_view line);
    bool commit() { return fFile.commit(); }
    // Why it failed, in the system's words.
    const std::string& failure() const { return fFile.failure(); }

private:
    TDurableFileWriter fFile;
};

}  // namespace tessel
