#pragma once

// A blocking TCP client on Winsock: connect within a time limit, receives
// that wait for input first and are served from our own buffer, sends that
// survive partial writes. Answers are errno values (0 for success), as on
// POSIX.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "link/name_lookup.h"
#include "link/receive_buffer.h"
#include "link/wait_hook.h"

namespace tessel {

class TWin32TcpClient {
public:
    TWin32TcpClient() = default;
    ~TWin32TcpClient() { disconnect(); }
    TWin32TcpClient(const TWin32TcpClient&) = delete;
    TWin32TcpClient& operator=(const TWin32TcpClient&) = delete;

    // Resolves host and connects, both within limit; on failure reason names
    // the target and the cause.
    int connect(const std::string& host, std::uint16_t port, std::chrono::milliseconds limit,
                std::string& reason);
    // Connected, and the peer has not closed, or its last bytes still wait in
    // our buffer. Notices a close that has already arrived.
    bool connected();
    bool isOpen() const { return fSocket != INVALID_SOCKET && (!fPeerClosed || !inputEmpty()); }
    void disconnect();

    // Waits at most timeout for count bytes; answers how many came. error is
    // 0 on a time-out, ECONNRESET when the peer has closed.
    std::size_t read(std::uint8_t* out, std::size_t count, std::chrono::milliseconds timeout,
                     int& error);
    bool waitReadable(std::chrono::milliseconds timeout);
    bool inputEmpty() const { return fInput.empty(); }
    // Bytes already received and not yet read: a read of this many is served
    // without waiting.
    std::size_t buffered() const { return fInput.size(); }
    // Drops what is buffered here and what the system holds already.
    void discardInput();
    std::size_t write(const std::uint8_t* bytes, std::size_t count, std::chrono::milliseconds limit,
                      int& error);

    void setWaitHook(TWaitHook hook) { fWaitHook = std::move(hook); }
    void setNameLookup(TNameLookup lookup) { fNameLookup = std::move(lookup); }

private:
    // One receive into the buffer after waiting at most waitMs for input
    // (0: not at all); false on a time-out or an error.
    bool fillBuffer(int waitMs, int& error);

    SOCKET fSocket = INVALID_SOCKET;
    int fSendTimeoutMs = -1;
    bool fPeerClosed = false;
    TReceiveBuffer fInput;
    TWaitHook fWaitHook;
    TNameLookup fNameLookup = systemNameLookup;
};

}  // namespace tessel
