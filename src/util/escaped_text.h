#pragma once

#include <string>
#include <string_view>

namespace tessel {

// The text with its control bytes, DEL and the backslash as C escapes (\t,
// \n, \r, \x1b, \\), and the double quote too when asked, so that text from
// the register cannot steer the terminal it is printed on. UTF-8 sequences
// pass whole.
std::string escapedText(std::string_view text, bool escapeQuotes = false);

// The same for a journal line, whose TABs are the register's columns and
// stay as they are.
std::string escapedJournalLine(std::string_view line);

}  // namespace tessel
