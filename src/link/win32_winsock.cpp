/*
 * Starts Winsock 2.2 once, in a static initializer; a refused start is remembered and never
 * retried.
 */
#include "link/win32_winsock.h"

#include <winsock2.h>

namespace tessel {

bool startWinsock() {
    static const bool started = [] {
        WSADATA data{};
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

}  // namespace tessel
