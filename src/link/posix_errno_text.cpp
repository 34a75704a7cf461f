/*
 * Turns an errno value into the C library's message for it.
 */
#include <cstring>

#include "link/errno_text.h"

namespace tessel {

std::string systemErrnoText(int error) {
    return std::strerror(error);
}

}  // namespace tessel
