#pragma once

#include <cctype>
#include <string>

namespace tessel {

// The system's wording of an errno value; on Windows, whose C library has no
// words for the network values, the POSIX wording of those.
std::string systemErrnoText(int error);

// The system's text for an errno value, to follow a target and a colon
// ("/dev/ttyS0: permission denied").
inline std::string errnoText(int error) {
    std::string text = systemErrnoText(error);
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace tessel
