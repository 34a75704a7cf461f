#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "support/stream_io.h"

namespace tessel::test {

bool waitReadable(int fd, std::chrono::milliseconds timeout) {
    pollfd p{fd, POLLIN, 0};
    // A hang-up also ends the wait: the read that follows tells what happened.
    return ::poll(&p, 1, static_cast<int>(timeout.count())) > 0 && (p.revents & (POLLIN | POLLHUP));
}

long readSome(int fd, std::uint8_t* buffer, std::size_t size) {
    const ssize_t n = ::read(fd, buffer, size);
    // A pseudo-terminal master reads EIO while no one holds the port.
    if (n < 0 && errno == EIO) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return kNobodyOnLine;
    }
    return static_cast<long>(n);
}

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        // send, so a client that has gone cannot kill the test with SIGPIPE.
        ssize_t n = ::send(fd, bytes + done, count - done, MSG_NOSIGNAL);
        if (n < 0 && errno == ENOTSOCK) n = ::write(fd, bytes + done, count - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void closeStream(int fd) {
    ::close(fd);
}

void resetOnClose(int fd) {
    linger hard{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
}

int connectLoopback(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        return fd;
    }
    if (fd >= 0) ::close(fd);
    return -1;
}

}  // namespace tessel::test
