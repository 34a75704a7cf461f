#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessel::cli {

// The words of one batch line, split as a POSIX shell splits them: blanks
// separate words; '...' keeps everything literally; "..." keeps everything
// but \" and \\; a backslash outside quotes keeps the next character; a "#"
// that begins a word starts a comment. A blank or comment line has no words.
struct BatchLineWords {
    std::vector<std::string> words;
    std::string error;  // an unterminated quote or a trailing backslash; empty when fine
};

BatchLineWords splitBatchLine(std::string_view line);

}  // namespace tessel::cli
