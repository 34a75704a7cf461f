#pragma once

// Frames a well-behaved register would never send, made whole again: after
// one byte is changed the checksum is recomputed, so a test of that byte's
// check fails on that check and not on the checksum.

#include <cstddef>
#include <cstdint>

#include "link/frame.h"
#include "util/bytes.h"

namespace tessel::test {

// The frame with byte `at` replaced and a checksum that fits the new bytes.
inline Bytes forged(Bytes frameBytes, std::size_t at, std::uint8_t value) {
    frameBytes.at(at) = value;
    // BCC sums every byte after the preamble up to the postamble; it is
    // followed only by the terminator.
    const std::size_t bccAt = frameBytes.size() - 1 - frame::kWordSize;
    frame::encodeWord(frame::calculateBcc(ByteView(frameBytes).subspan(1, bccAt - 1)),
                      &frameBytes[bccAt]);
    return frameBytes;
}

}  // namespace tessel::test
