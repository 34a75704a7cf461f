#pragma once

// A secret (the PIN of the secure element) given on standard input, so it
// never stands in the command line, the shell's history or the process list.

#include <iosfwd>
#include <optional>
#include <string>

namespace tessel::cli {

// At a terminal: `prompt` on `err`, then a line typed without echo.
// Otherwise: the first line of standard input, without its line end.
// Nothing when the input ends before a line.
std::optional<std::string> readSecretLine(const std::string& prompt, std::ostream& err);

// The first line of standard input without its line end ("\n" or "\r\n"),
// or nothing when the input is empty.
std::optional<std::string> firstStandardInputLine();

}  // namespace tessel::cli
