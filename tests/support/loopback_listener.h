#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "support/stream_io.h"

namespace tessel::test {

// A TCP listener on 127.0.0.1 at a free port, playing the register's server.
class LoopbackListener {
public:
    LoopbackListener();
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    std::uint16_t port() const { return fPort; }
    // The next connection, or -1 when none came within timeout. The caller
    // owns the descriptor.
    int accept(std::chrono::milliseconds timeout) const;
    // Connects to itself until the queue of connections waiting to be
    // accepted is full: the system then drops further connection requests,
    // so a connect to this port never completes (until the listener goes).
    void fillBacklog();
    void close();

private:
    int fFd = -1;
    std::vector<int> fWaiting;  // our own connections that fill the queue
    std::uint16_t fPort = 0;
};

// A loopback port with nobody listening on it.
std::uint16_t refusedPort();

}  // namespace tessel::test
