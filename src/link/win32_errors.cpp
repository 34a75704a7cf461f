/*
 * Maps Windows and Winsock error numbers onto errno values, grouping those that mean the same to a
 * caller; anything unlisted becomes EIO.
 */
#include "link/win32_errors.h"

#include <winsock2.h>

#include <cerrno>

namespace tessel {

int errnoFromWin32(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_UNIT:
        case ERROR_DEV_NOT_EXIST:
            return ENOENT;
        // Denied and shared access both read as EBUSY, which the serial port's openFailure words
        // as in use by another program.
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return EBUSY;
        case ERROR_INVALID_PARAMETER:
        case ERROR_INVALID_FUNCTION:
            return EINVAL;
        case ERROR_INVALID_HANDLE:
            return EBADF;
        case ERROR_OPERATION_ABORTED:
            return EINTR;
        case WSAETIMEDOUT:
            return ETIMEDOUT;
        case WSAECONNREFUSED:
            return ECONNREFUSED;
        // A reset, an abort or a shutdown all become ECONNRESET, which the TCP connector words as
        // a closed connection.
        case WSAECONNRESET:
        case WSAECONNABORTED:
        case WSAESHUTDOWN:
            return ECONNRESET;
        case WSAENETUNREACH:
            return ENETUNREACH;
        case WSAEHOSTUNREACH:
            return EHOSTUNREACH;
        case WSAEADDRNOTAVAIL:
            return EADDRNOTAVAIL;
        case WSAENOTCONN:
            return ENOTCONN;
        case WSAEWOULDBLOCK:
            return EWOULDBLOCK;
        default:
            return EIO;
    }
}

}  // namespace tessel
