#pragma once

// A probe for a register: one identification request of one frame variant on
// a line that is already open, and what came back, told apart as far as the
// bytes allow. The waits are short: a register answers an identification in
// milliseconds, and a search tries many lines.

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "link/protocol_types.h"
#include "util/bytes.h"

namespace tessel {

// An open line the probe talks over (a serial port, a TCP connection).
class TProbeLine {
public:
    enum class Receive { byte, timeout, closed };

    virtual ~TProbeLine() = default;
    // Drops what came before; true when the bytes all went out.
    virtual bool send(ByteView bytes) = 0;
    virtual Receive receiveByte(std::uint8_t& byte, std::chrono::milliseconds wait) = 0;
};

struct TProbeWaits {
    // For the first byte of the reply.
    std::chrono::milliseconds firstByte{120};
    // Between two bytes of it: at 1200 bit/s a byte takes 8 ms.
    std::chrono::milliseconds gap{100};
    // For the whole reply, SYN bytes of a busy register included.
    std::chrono::milliseconds total{1500};
};

enum class TProbeReply {
    answer,   // a whole identification answer
    nak,      // only refusals: something speaks the protocol, not this request
    noise,    // bytes that are no frame
    silence,  // nothing at all
    closed,   // the other end closed the line
};

struct TProbeResult {
    TProbeReply reply = TProbeReply::silence;
    // The variant the answer came in: the one asked, or the other one.
    TPacketFormat answerFormat = TPacketFormat::protocol_Type2;
    std::size_t bytesReceived = 0;
};

// Sends the identification request (command 90, "#" and a TAB in Type 2,
// "#" in Type 1) and reads the reply until it is a whole answer of either
// variant or the waits run out.
TProbeResult probeIdentification(TProbeLine& line, TPacketFormat format,
                                 const TProbeWaits& waits = {});

}  // namespace tessel
