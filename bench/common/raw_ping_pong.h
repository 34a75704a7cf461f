#pragma once

// The raw baseline of a run of commands: the same request frames written
// with one send each and the answer collected with blocking receives until
// its LEN says it is complete.

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "link/frame.h"
#include "loopback_socket.h"

namespace tessel::bench {

// Sends `count` commands whose parameter texts `textOf(i)` gives; returns the
// seconds taken.
inline double rawPingPong(std::uint16_t port, std::uint16_t command, int count,
                          const std::function<std::string(int)>& textOf) {
    // Preamble and LEN come first; LEN covers everything up to the
    // postamble, and BCC and the terminator follow it.
    constexpr std::size_t kHead = 1 + frame::kWordSize;
    constexpr std::size_t kTail = frame::kWordSize + 1;
    const int fd = connectLoopback(port);
    Bytes request(frame::kBufferSize);
    std::vector<std::uint8_t> answer(frame::kBufferSize);
    std::uint8_t seq = frame::kFirstSeq;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        const std::string text = textOf(i);
        const Bytes data(text.begin(), text.end());
        const std::size_t length =
            frame::buildRequest(TPacketFormat::protocol_Type2, seq, command, data, request);
        seq = frame::nextSeq(TPacketFormat::protocol_Type2, seq);
        ::send(fd, request.data(), length, MSG_NOSIGNAL);
        receiveExactly(fd, answer.data(), 0, kHead);
        const std::size_t total =
            1 + (frame::decodeWord(&answer[1]) - frame::kLengthOffset) + kTail;
        receiveExactly(fd, answer.data(), kHead, total);
    }
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(fd);
    return took;
}

}  // namespace tessel::bench
