/*
 * Reads one line from standard input with the terminal echo turned off, restoring the settings
 * afterwards; without a terminal it reads the line plainly, with no prompt.
 */
#include <termios.h>
#include <unistd.h>

#include <iostream>

#include "cli/secret_input.h"

namespace tessel::cli {

std::optional<std::string> readSecretLine(const std::string& prompt, std::ostream& err) {
    termios before{};
    if (::isatty(STDIN_FILENO) != 1 || ::tcgetattr(STDIN_FILENO, &before) != 0)
        return firstStandardInputLine();
    err << prompt << std::flush;
    termios silent = before;
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // ECHONL still echoes the newline, so output after the secret starts on a fresh line.
    silent.c_lflag |= ECHONL;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    std::optional<std::string> line = firstStandardInputLine();
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &before);
    return line;
}

}  // namespace tessel::cli
