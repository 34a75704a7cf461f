/*
 * TcpServer opens a non-blocking IPv4 listening socket in listen and serves clients one at a time
 * in run. run waits for either a connection or the stop. It hands each accepted client to
 * engine_.serve through an FdStream, and it returns on a stop or a select error. listen must come
 * before run, because run selects on listenFd_.
 */
#include <winsock2.h>
#include <ws2tcpip.h>

#include <stdexcept>

#include "link/win32_winsock.h"
#include "sim/sim_tcp.h"

namespace tessel::sim {

namespace {

SOCKET asSocket(int fd) {
    return static_cast<SOCKET>(fd);
}

std::string socketError() {
    return "Winsock error " + std::to_string(::WSAGetLastError());
}

}  // namespace

TcpServer::~TcpServer() {
    if (listenFd_ >= 0) ::closesocket(asSocket(listenFd_));
}

void TcpServer::listen(const std::string& host, std::uint16_t port) {
    if (!startWinsock()) throw std::runtime_error("cannot start the network");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    // Only a numeric IPv4 address is accepted; a host name is rejected here.
    if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
        throw std::runtime_error("\"" + host + "\" is not an IPv4 address");
    }
    const SOCKET s = ::WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0,
                                  WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (s == INVALID_SOCKET) throw std::runtime_error("socket: " + socketError());
    // listenFd_ is set before the steps that can throw, so the destructor closes the socket when
    // bind or listen fails.
    listenFd_ = static_cast<int>(s);
    // Nobody else may take the port while we listen on it.
    const BOOL on = TRUE;
    ::setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&on), sizeof on);
    // The listening socket is non-blocking, so accept in run fails instead of blocking when no
    // connection is waiting.
    u_long nonBlocking = 1;
    ::ioctlsocket(s, FIONBIO, &nonBlocking);
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(s, 4) != 0) {
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": " +
                                 socketError());
    }
    int length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    // With port 0 the system picks the port, and port_ records the one actually bound.
    port_ = ntohs(address.sin_port);
}

void TcpServer::run() {
    while (!stop_.triggered()) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(asSocket(listenFd_), &readable);
        FD_SET(asSocket(stop_.fd()), &readable);
        // There is no timeout: select wakes only for a connection, the stop or an error.
        if (::select(0, &readable, nullptr, nullptr, nullptr) < 0) return;
        if (FD_ISSET(asSocket(stop_.fd()), &readable)) return;
        if (!FD_ISSET(asSocket(listenFd_), &readable)) continue;
        const SOCKET client = ::accept(asSocket(listenFd_), nullptr, nullptr);
        if (client == INVALID_SOCKET) continue;
        const BOOL on = TRUE;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on),
                     sizeof on);
        // listenFd_ is passed as the socket to refuse, so connections that arrive during serve are
        // accepted and closed.
        FdStream stream(static_cast<int>(client), stop_, listenFd_, idleMs_);
        engine_.serve(stream);
        ::closesocket(client);
    }
}

}  // namespace tessel::sim
