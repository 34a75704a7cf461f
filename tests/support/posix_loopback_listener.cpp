#include "support/loopback_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace tessel::test {

LoopbackListener::LoopbackListener() {
    fFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fFd < 0 || ::bind(fFd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(fFd, 8) != 0 || ::getsockname(fFd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        throw std::runtime_error("loopback listener failed");
    }
    fPort = ntohs(a.sin_port);
}

LoopbackListener::~LoopbackListener() {
    close();
}

void LoopbackListener::close() {
    for (int fd : fWaiting) ::close(fd);
    fWaiting.clear();
    if (fFd >= 0) ::close(fFd);
    fFd = -1;
}

void LoopbackListener::fillBacklog() {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(fPort);
    constexpr int kEnough = 64;  // far more than any queue we listen with
    for (int i = 0; i < kEnough; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) break;
        fWaiting.push_back(fd);
        ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        // On loopback a connection the queue takes completes at once; one
        // still pending after a while was dropped: the queue is full.
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 200) == 0) return;
    }
    throw std::runtime_error("the listener's queue did not fill");
}

int LoopbackListener::accept(std::chrono::milliseconds timeout) const {
    if (!waitReadable(fFd, timeout)) return -1;
    return ::accept4(fFd, nullptr, nullptr, SOCK_CLOEXEC);
}

std::uint16_t refusedPort() {
    LoopbackListener probe;
    return probe.port();  // closed again when probe goes
}

}  // namespace tessel::test
