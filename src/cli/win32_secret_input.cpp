/*
 * Reads a secret on Windows with console echo turned off while the line is typed, then restores
 * the earlier console mode.
 */
#include <windows.h>

#include <iostream>

#include "cli/secret_input.h"

namespace tessel::cli {

std::optional<std::string> readSecretLine(const std::string& prompt, std::ostream& err) {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD before = 0;
    // When input is not a console, such as a pipe or a file, the line is read without a prompt.
    if (!::GetConsoleMode(input, &before)) return firstStandardInputLine();
    err << prompt << std::flush;
    ::SetConsoleMode(input, before & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
    std::optional<std::string> line = firstStandardInputLine();
    ::SetConsoleMode(input, before);
    // A newline is written because the user's Enter was not echoed.
    err << '\n';
    return line;
}

}  // namespace tessel::cli
