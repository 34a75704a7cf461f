#include <winsock2.h>

#include "link/win32_winsock.h"
#include "support/stream_io.h"

namespace tessel::test {

namespace {

// Undoes the static_cast<int> made in connectLoopback, so the SOCKET value must survive the trip
// through int.
SOCKET socketOf(int fd) {
    return static_cast<SOCKET>(fd);
}

}  // namespace

bool waitReadable(int fd, std::chrono::milliseconds timeout) {
    // Asks only for normal-data readability on the one socket.
    WSAPOLLFD p{socketOf(fd), POLLRDNORM, 0};
    // True only when the poll reports a ready socket. Hang-up and error count as readable, so a
    // caller's next read sees the end or the failure instead of waiting again.
    return ::WSAPoll(&p, 1, static_cast<INT>(timeout.count())) > 0 &&
           (p.revents & (POLLRDNORM | POLLHUP | POLLERR));
}

long readSome(int fd, std::uint8_t* buffer, std::size_t size) {
    // Passes recv's result straight through: the byte count, 0 after an orderly close, or
    // SOCKET_ERROR (-1) on failure.
    return ::recv(socketOf(fd), reinterpret_cast<char*>(buffer), static_cast<int>(size), 0);
}

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count) {
    std::size_t done = 0;
    // send may accept fewer bytes than offered, so this loops until all count bytes are gone.
    while (done < count) {
        const int n = ::send(socketOf(fd), reinterpret_cast<const char*>(bytes + done),
                             static_cast<int>(count - done), 0);
        // Stops at the first refused send; bytes already sent stay sent, so false does not mean
        // nothing went out.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void closeStream(int fd) {
    ::closesocket(socketOf(fd));
}

void resetOnClose(int fd) {
    // Linger on with a zero timeout makes a later closesocket abort the connection with a reset
    // instead of a graceful close. It takes effect only if set before closeStream.
    linger hard{1, 0};
    ::setsockopt(socketOf(fd), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&hard),
                 sizeof hard);
}

int connectLoopback(std::uint16_t port) {
    // Winsock must be started before socket() can succeed; if it can't be started, the caller gets
    // -1 just as for a failed connect.
    if (!startWinsock()) return -1;
    const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (s != INVALID_SOCKET &&
        ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        return static_cast<int>(s);
    }
    // A socket that was created but could not connect is closed here, so a -1 result never leaves
    // a handle open.
    if (s != INVALID_SOCKET) ::closesocket(s);
    return -1;
}

}  // namespace tessel::test
