#pragma once

// Frames for tests: read back with the codec's own parser, or changed the way
// a well-behaved register never would and made whole again.

#include <cstddef>
#include <cstdint>

#include "link/frame.h"
#include "link/request_parser.h"
#include "util/bytes.h"

namespace tessel::test {

// The request a host wrote; an empty one when the bytes hold none.
inline frame::Request parsedRequest(TPacketFormat format, ByteView bytes) {
    frame::RequestParser parser(format);
    for (const std::uint8_t b : bytes) {
        if (parser.feed(b) == frame::RequestParser::Result::request) return parser.request();
    }
    return {};
}

// After one byte is changed the checksum is recomputed, so a test of that
// byte's check fails on that check and not on the checksum.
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
