/*
 * Connects a blocking Winsock TCP socket within one deadline and serves receives from a buffer.
 * connect resolves the host, then tries each address with a non-blocking connect that waitSocket
 * watches, and puts the socket back into blocking mode once it is connected. Every receive goes
 * through fillBuffer, which waits for input, does one recv into fInput and latches fPeerClosed on
 * a close or an error. write sets SO_SNDTIMEO only when the limit changes and loops over partial
 * sends.
 */
#include "link/win32_tcp_client.h"

#include <algorithm>
#include <cerrno>
#include <limits>

#include "link/errno_text.h"
#include "link/win32_errors.h"
#include "link/win32_winsock.h"

namespace tessel {
namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until deadline: never negative, 0 once the deadline has passed, and capped at
// INT_MAX.
int remainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, std::numeric_limits<int>::max()));
}

// At least 1 ms, so a zero or negative limit never reaches SO_SNDTIMEO as 0, which Winsock takes
// as no limit at all.
int asWait(std::chrono::milliseconds t) {
    return static_cast<int>(std::clamp<long long>(t.count(), 1, std::numeric_limits<int>::max()));
}

int lastSocketErrno() {
    return errnoFromWin32(static_cast<DWORD>(::WSAGetLastError()));
}

// Why a wait failed: given up by the hook (ECANCELED), else the socket's error.
int waitErrno() {
    // waitSocket clears errno before each wait, so an ECANCELED here was set during that wait.
    return errno == ECANCELED ? ECANCELED : lastSocketErrno();
}

// select() for one socket: readable (or closed), or writable (or failed),
// waiting waitMs, in slices with the hook between them. The answer is
// select's.
int waitSocket(SOCKET s, bool forWriting, int waitMs, const TWaitHook& hook) {
    errno = 0;
    return waitInSlices(waitMs, hook, [&](int stepMs) {
        fd_set ready;
        fd_set failed;
        FD_ZERO(&ready);
        FD_ZERO(&failed);
        FD_SET(s, &ready);
        FD_SET(s, &failed);
        // For example, 1500 ms gives {1 s, 500000 us}; a negative step passes no timeval, and
        // select then waits without limit.
        timeval tv{stepMs / 1000, (stepMs % 1000) * 1000};
        // Winsock ignores the first argument. When writing, the failed set is passed too, because
        // Winsock reports a failed non-blocking connect there rather than as writable.
        return ::select(0, forWriting ? nullptr : &ready, forWriting ? &ready : nullptr,
                        forWriting ? &failed : nullptr, stepMs < 0 ? nullptr : &tv);
    });
}

int connectOne(const TResolvedAddress& a, Clock::time_point deadline, const TWaitHook& hook,
               SOCKET& out) {
    const SOCKET s = ::WSASocketW(a.family, a.socketType, a.protocol, nullptr, 0,
                                  WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (s == INVALID_SOCKET) return lastSocketErrno();
    u_long nonBlocking = 1;
    ::ioctlsocket(s, FIONBIO, &nonBlocking);
    int error = 0;
    if (::connect(s, reinterpret_cast<const sockaddr*>(&a.address), a.length) != 0) {
        error = lastSocketErrno();
        // The connect is in progress: its outcome is known once the socket turns writable or
        // failed, and SO_ERROR then tells which.
        if (error == EWOULDBLOCK) {
            const int ready = waitSocket(s, true, remainingMs(deadline), hook);
            int soError = 0;
            int len = sizeof soError;
            if (ready == 0) {
                error = ETIMEDOUT;
            } else if (ready < 0) {
                error = waitErrno();
            } else if (::getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&soError),
                                    &len) != 0) {
                error = lastSocketErrno();
            } else {
                error = soError == 0 ? 0 : errnoFromWin32(static_cast<DWORD>(soError));
            }
        }
    }
    // The socket is closed on every failure, and out is written only on success.
    if (error != 0) {
        ::closesocket(s);
        return error;
    }
    // Requests are small and answered at once: do not hold them back.
    const BOOL on = TRUE;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
    // Back to blocking mode, so later recv and send calls are bounded only by select and
    // SO_SNDTIMEO.
    nonBlocking = 0;
    ::ioctlsocket(s, FIONBIO, &nonBlocking);
    out = s;
    return 0;
}

}  // namespace

int TWin32TcpClient::connect(const std::string& host, std::uint16_t port,
                             std::chrono::milliseconds limit, std::string& reason) {
    // Any previous connection is dropped first, so it is gone even if this connect fails.
    disconnect();
    const auto deadline = Clock::now() + limit;
    const std::string service = std::to_string(port);
    if (!startWinsock()) {
        reason = host + ":" + service + ": the network cannot be used";
        return ENETDOWN;
    }
    TResolvedAddresses found;
    if (!resolveBefore(host, service, deadline, fWaitHook, fNameLookup, found, reason)) {
        return EHOSTUNREACH;
    }
    // Stays EHOSTUNREACH when no address was found; otherwise the error of the last address tried
    // is reported.
    int error = EHOSTUNREACH;
    for (const TResolvedAddress& a : found) {
        error = connectOne(a, deadline, fWaitHook, fSocket);
        if (error == ECANCELED) break;  // the other addresses are not wanted either
        if (error == 0) {
            // -1 matches no asWait result, so the first write sets SO_SNDTIMEO on the new socket.
            fSendTimeoutMs = -1;
            fPeerClosed = false;
            fInput.clear();
            return 0;
        }
    }
    reason = host + ":" + service + ": " + errnoText(error);
    return error;
}

bool TWin32TcpClient::connected() {
    if (fSocket == INVALID_SOCKET) return false;
    // With a zero wait, fillBuffer checks once without blocking; a close found there sets
    // fPeerClosed, and any bytes that came are buffered.
    if (!fPeerClosed && inputEmpty()) {
        int error = 0;
        fillBuffer(0, error);
    }
    return !fPeerClosed || !inputEmpty();
}

void TWin32TcpClient::disconnect() {
    if (fSocket != INVALID_SOCKET) ::closesocket(fSocket);
    fSocket = INVALID_SOCKET;
    fPeerClosed = false;
    fInput.clear();
}

bool TWin32TcpClient::fillBuffer(int waitMs, int& error) {
    // Once the peer has closed, the socket is not touched again.
    if (fPeerClosed) {
        error = ECONNRESET;
        return false;
    }
    const int ready = waitSocket(fSocket, false, waitMs, fWaitHook);
    if (ready < 0) {
        error = waitErrno();
        return false;
    }
    if (ready == 0) return false;  // time-out
    const int n = ::recv(fSocket, reinterpret_cast<char*>(fInput.space()),
                         static_cast<int>(fInput.room()), 0);
    if (n > 0) {
        fInput.filled(static_cast<std::size_t>(n));
        return true;
    }
    // Every later fill then answers ECONNRESET at once.
    fPeerClosed = true;  // an orderly close (0) or a reset
    error = n == 0 ? ECONNRESET : lastSocketErrno();
    return false;
}

std::size_t TWin32TcpClient::read(std::uint8_t* out, std::size_t count,
                                  std::chrono::milliseconds timeout, int& error) {
    error = 0;
    if (fSocket == INVALID_SOCKET) {
        error = ENOTCONN;
        return 0;
    }
    // fInput decides when to call the lambda for more input, and each call waits up to timeout
    // again.
    return fInput.read(out, count, [&] { return fillBuffer(asWait(timeout), error); });
}

bool TWin32TcpClient::waitReadable(std::chrono::milliseconds timeout) {
    if (fSocket == INVALID_SOCKET) return false;
    if (!inputEmpty()) return true;
    int error = 0;
    return fillBuffer(asWait(timeout), error);
}

void TWin32TcpClient::discardInput() {
    fInput.clear();
    if (fSocket == INVALID_SOCKET) return;
    // Receives and drops whatever is ready now, until a zero-wait fill finds nothing, a close or
    // an error.
    int error = 0;
    while (fillBuffer(0, error)) fInput.clear();
}

std::size_t TWin32TcpClient::write(const std::uint8_t* bytes, std::size_t count,
                                   std::chrono::milliseconds limit, int& error) {
    error = 0;
    if (fSocket == INVALID_SOCKET) {
        error = ENOTCONN;
        return 0;
    }
    const int ms = asWait(limit);
    // The option is set only when the limit differs from the one last set on this socket.
    if (ms != fSendTimeoutMs) {
        const DWORD value = static_cast<DWORD>(ms);
        if (::setsockopt(fSocket, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&value),
                         sizeof value) != 0) {
            error = lastSocketErrno();
            return 0;
        }
        fSendTimeoutMs = ms;
    }
    std::size_t done = 0;
    while (done < count) {
        const int n = ::send(fSocket, reinterpret_cast<const char*>(bytes + done),
                             static_cast<int>(count - done), 0);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        // A zero from send counts as EIO. A reset marks the peer closed, so isOpen turns false
        // once the buffer is empty.
        error = n == 0 ? EIO : lastSocketErrno();
        if (error == ECONNRESET) fPeerClosed = true;
        break;
    }
    // On an error, the bytes already sent are still counted.
    return done;
}

}  // namespace tessel
