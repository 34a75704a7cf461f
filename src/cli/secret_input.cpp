/*
 * Reads the first line of standard input and drops the carriage return of a "\r\n" line end.
 */
#include "cli/secret_input.h"

#include <iostream>

namespace tessel::cli {

std::optional<std::string> firstStandardInputLine() {
    std::string line;
    // A last line without a newline still counts; nothing is returned only when the input ends
    // before any character.
    if (!std::getline(std::cin, line) && line.empty()) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace tessel::cli
