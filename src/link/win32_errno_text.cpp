#include <cerrno>
#include <cstring>

#include "link/errno_text.h"

namespace tessel {

// The C library knows only the classic values; the ones the transports take
// over from Winsock read "Unknown error" there, which tells a technician
// nothing. They are worded as on POSIX, so the messages match everywhere.
std::string systemErrnoText(int error) {
    switch (error) {
        case ECONNREFUSED:
            return "connection refused";
        case ETIMEDOUT:
            return "connection timed out";
        case ECONNRESET:
            return "connection reset by peer";
        case ENETUNREACH:
            return "network is unreachable";
        case ENETDOWN:
            return "network is down";
        case EHOSTUNREACH:
            return "no route to host";
        case EADDRNOTAVAIL:
            return "cannot assign requested address";
        case ENOTCONN:
            return "transport endpoint is not connected";
        case EWOULDBLOCK:
            return "resource temporarily unavailable";
        case ECANCELED:
            return "operation canceled";
        default:
            return std::strerror(error);
    }
}

}  // namespace tessel
