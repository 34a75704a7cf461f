#include <winsock2.h>
#include <ws2tcpip.h>

#include <stdexcept>

#include "link/win32_winsock.h"
#include "support/loopback_listener.h"

namespace tessel::test {

namespace {

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    return a;
}

}  // namespace

// Socket handles are small numbers in practice, so they travel as int like
// the POSIX descriptors do.
LoopbackListener::LoopbackListener() {
    if (!startWinsock()) throw std::runtime_error("Winsock did not start");
    const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a = loopback(0);
    int len = sizeof a;
    if (s == INVALID_SOCKET) throw std::runtime_error("loopback listener failed");
    fFd = static_cast<int>(s);
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 8) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        close();
        throw std::runtime_error("loopback listener failed");
    }
    fPort = ntohs(a.sin_port);
}

LoopbackListener::~LoopbackListener() {
    close();
}

void LoopbackListener::close() {
    for (int fd : fWaiting) closeStream(fd);
    fWaiting.clear();
    if (fFd >= 0) closeStream(fFd);
    fFd = -1;
}

void LoopbackListener::fillBacklog() {
    const sockaddr_in a = loopback(fPort);
    constexpr int kEnough = 64;  // far more than any queue we listen with
    for (int i = 0; i < kEnough; ++i) {
        const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (s == INVALID_SOCKET) break;
        fWaiting.push_back(static_cast<int>(s));
        u_long nonBlocking = 1;
        ::ioctlsocket(s, FIONBIO, &nonBlocking);
        ::connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a);
        // On loopback a connection the queue takes completes at once; one
        // still pending after a while was dropped: the queue is full.
        WSAPOLLFD p{s, POLLWRNORM, 0};
        if (::WSAPoll(&p, 1, 200) == 0) return;
    }
    throw std::runtime_error("the listener's queue did not fill");
}

int LoopbackListener::accept(std::chrono::milliseconds timeout) const {
    if (!waitReadable(fFd, timeout)) return -1;
    const SOCKET s = ::accept(static_cast<SOCKET>(fFd), nullptr, nullptr);
    return s == INVALID_SOCKET ? -1 : static_cast<int>(s);
}

std::uint16_t refusedPort() {
    LoopbackListener probe;
    return probe.port();  // closed again when probe goes
}

}  // namespace tessel::test
