/*
 * StopSignal's stop is the readability of one loopback UDP socket. trigger sends to the socket's
 * own address, and triggered and waitFor only poll it with select, without reading. The byte is
 * never consumed here, so after one trigger every later check or wait returns true at once.
 */
#include <winsock2.h>

#include <stdexcept>

#include "link/win32_winsock.h"
#include "sim/sim_stop.h"

namespace tessel::sim {

// A UDP socket on the loopback interface that sends itself one datagram: it
// stays readable from then on, so select() on the socket waits for the stop
// along with the sockets it serves.

namespace {

SOCKET asSocket(int fd) {
    return static_cast<SOCKET>(fd);
}

}  // namespace

StopSignal::StopSignal() : fd_(-1) {
    // Winsock has to be running before ::socket can be called.
    if (!startWinsock()) throw std::runtime_error("cannot start the network");
    const SOCKET s = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in self{};
    self.sin_family = AF_INET;
    // The port is left at 0, so bind chooses a free one; trigger later asks getsockname which one
    // it was.
    self.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (s == INVALID_SOCKET ||
        ::bind(s, reinterpret_cast<const sockaddr*>(&self), sizeof self) != 0) {
        if (s != INVALID_SOCKET) ::closesocket(s);
        throw std::runtime_error("cannot create the stop signal");
    }
    // fd_ stays -1 until the socket is bound, and a throw above leaves no socket open.
    fd_ = static_cast<int>(s);
}

StopSignal::~StopSignal() {
    ::closesocket(asSocket(fd_));
}

void StopSignal::trigger() {
    sockaddr_in self{};
    int length = sizeof self;
    ::getsockname(asSocket(fd_), reinterpret_cast<sockaddr*>(&self), &length);
    const char one = 1;
    ::sendto(asSocket(fd_), &one, 1, 0, reinterpret_cast<const sockaddr*>(&self), length);
}

bool StopSignal::triggered() const {
    return waitFor(std::chrono::microseconds{0});
}

bool StopSignal::waitFor(std::chrono::microseconds duration) const {
    const auto deadline = std::chrono::steady_clock::now() + duration;
    for (;;) {
        // The wait left is clamped at zero, so a deadline already passed gives one instant poll
        // rather than a negative timeval.
        const auto left = std::max(std::chrono::microseconds{0},
                                   std::chrono::duration_cast<std::chrono::microseconds>(
                                       deadline - std::chrono::steady_clock::now()));
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(asSocket(fd_), &readable);
        // For example, 1'500'000 microseconds gives {1, 500000}.
        timeval wait{static_cast<long>(left.count() / 1'000'000),
                     static_cast<long>(left.count() % 1'000'000)};
        const int ready = ::select(0, &readable, nullptr, nullptr, &wait);
        if (ready > 0) return true;
        // A select that returns 0 before the deadline goes round again with the time still left.
        if (ready < 0 || std::chrono::steady_clock::now() >= deadline) return false;
    }
}

}  // namespace tessel::sim
