/*
 * FdStream serves one connected client socket. read waits with select on the client, the stop
 * socket and, when refuseFd_ is not negative, the listening socket, so a stop is seen and extra
 * connections are turned away while one host is served. write sends until every byte has gone,
 * waiting up to idleMs_ whenever the socket would block.
 */
#include <winsock2.h>

#include <chrono>

#include "sim/sim_stream.h"

namespace tessel::sim {

// On Windows every link is a socket: the descriptors are Winsock sockets.

namespace {

SOCKET asSocket(int fd) {
    return static_cast<SOCKET>(fd);
}

bool isSet(int fd, fd_set& set) {
    return fd >= 0 && FD_ISSET(asSocket(fd), &set);
}

}  // namespace

FdStream::FdStream(int fd, const StopSignal& stop, int refuseFd, int idleMs)
    : fd_(fd), stop_(stop), refuseFd_(refuseFd), idleMs_(idleMs), socket_(true) {}

void FdStream::refuseWaitingConnections() {
    // The waiting connection is accepted only to be closed at once: one host is served at a time.
    const SOCKET extra = ::accept(asSocket(refuseFd_), nullptr, nullptr);
    if (extra != INVALID_SOCKET) ::closesocket(extra);
}

FdStream::Status FdStream::read(std::uint8_t* buffer, std::size_t capacity, int timeoutMs,
                                std::size_t& got) {
    got = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(asSocket(fd_), &readable);
        FD_SET(asSocket(stop_.fd()), &readable);
        if (refuseFd_ >= 0) FD_SET(asSocket(refuseFd_), &readable);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The wait left is clamped at zero, so the last pass polls once instead of passing a
        // negative timeout.
        const long ms = left.count() > 0 ? static_cast<long>(left.count()) : 0;
        timeval wait{ms / 1000, (ms % 1000) * 1000};
        const int ready = ::select(0, &readable, nullptr, nullptr, &wait);
        if (ready < 0) return Status::closed;
        // The stop is checked before the client, so it wins even when data is waiting.
        if (isSet(stop_.fd(), readable)) return Status::stopped;
        // The served host first: one that just left makes room for the next.
        if (isSet(fd_, readable)) {
            const int n = ::recv(asSocket(fd_), reinterpret_cast<char*>(buffer),
                                 static_cast<int>(capacity), 0);
            if (n > 0) {
                got = static_cast<std::size_t>(n);
                return Status::data;
            }
            // recv returning 0 means the peer closed. A would-block error goes back to select; any
            // other error counts as closed.
            if (n < 0 && ::WSAGetLastError() == WSAEWOULDBLOCK) continue;
            return Status::closed;
        }
        if (isSet(refuseFd_, readable)) refuseWaitingConnections();
        // A pass that only refused a connection, or that woke before the deadline, loops with the
        // time left instead of reporting a timeout.
        if (ready == 0 && std::chrono::steady_clock::now() >= deadline) return Status::timeout;
    }
}

bool FdStream::write(ByteView bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const int n = ::send(asSocket(fd_), reinterpret_cast<const char*>(bytes.data() + done),
                             static_cast<int>(bytes.size() - done), 0);
        // A partial send moves done forward, and the rest is sent on the next pass.
        if (n >= 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (::WSAGetLastError() != WSAEWOULDBLOCK) return false;
        fd_set writable;
        fd_set stopped;
        FD_ZERO(&writable);
        FD_ZERO(&stopped);
        FD_SET(asSocket(fd_), &writable);
        FD_SET(asSocket(stop_.fd()), &stopped);
        // A negative idleMs_ passes no timeout below, so the wait for room has no limit.
        timeval wait{idleMs_ / 1000, (idleMs_ % 1000) * 1000};
        // The stop socket goes in the read set and the client in the write set, so a stop also
        // ends a blocked write.
        const int ready = ::select(0, &stopped, &writable, nullptr, idleMs_ < 0 ? nullptr : &wait);
        // A host that takes nothing is gone.
        if (ready <= 0 || FD_ISSET(asSocket(stop_.fd()), &stopped)) return false;
    }
    // An empty byte view returns true without calling send.
    return true;
}

}  // namespace tessel::sim
