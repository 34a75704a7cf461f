/*
 * Checks the frame codec against fixed register frames: building requests and answers in both
 * packet variants, the four-character word encoding, sequence-number wrapping and the largest
 * request data. Each test calls the frame functions directly, with no line or exchange involved,
 * so a failure here points at the codec alone.
 */
#include "link/frame.h"

#include <gtest/gtest.h>

#include <array>

namespace tessel {
namespace {

// Builds into a 512-byte scratch array and keeps only the n bytes that buildRequest reports, so
// the unused zero bytes after the frame never reach the comparison.
Bytes request(TPacketFormat format, std::uint8_t seq, std::uint16_t command, const Bytes& data) {
    std::array<std::uint8_t, 512> out{};
    const auto n = frame::buildRequest(format, seq, command, data, out);
    return Bytes(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n));
}

TEST(Frame, RequestsMatchTheRegisterReferenceFrames) {
    EXPECT_EQ(request(TPacketFormat::protocol_Type2, 0x20, 74, {}),
              (Bytes{0x01, 0x30, 0x30, 0x32, 0x3A, 0x20, 0x30, 0x30, 0x34, 0x3A, 0x05, 0x30, 0x31,
                     0x3B, 0x3F, 0x03}));
    EXPECT_EQ(request(TPacketFormat::protocol_Type2, 0x21, 90, {'#', '\t'}),
              (Bytes{0x01, 0x30, 0x30, 0x32, 0x3C, 0x21, 0x30, 0x30, 0x35, 0x3A, 0x23, 0x09, 0x05,
                     0x30, 0x31, 0x3E, 0x3F, 0x03}));
    EXPECT_EQ(request(TPacketFormat::protocol_Type1, 0x20, 74, {}),
              (Bytes{0x01, 0x24, 0x20, 0x4A, 0x05, 0x30, 0x30, 0x39, 0x33, 0x03}));
}

TEST(Frame, AnswerMatchesTheRegisterReferenceFrame) {
    const Bytes status(8, 0x80);
    EXPECT_EQ(
        frame::buildAnswer(TPacketFormat::protocol_Type2, 0x20, 74, Bytes{0x30, 0x09}, status),
        (Bytes{0x01, 0x30, 0x30, 0x33, 0x35, 0x20, 0x30, 0x30, 0x34, 0x3A, 0x30, 0x09, 0x04, 0x80,
               0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x05, 0x30, 0x35, 0x3F, 0x38, 0x03}));
}

TEST(Frame, EncodedWordRoundTripsAndDecodesUncheckedBytes) {
    for (unsigned v : {0u, 1u, 0x01BFu, 0xABCDu, 0xFFFFu}) {
        std::uint8_t w[4];
        frame::encodeWord(static_cast<std::uint16_t>(v), w);
        // Every encoded character lies in 0x30..0x3F, one character per 4-bit nibble, so a 16-bit
        // word always takes exactly four bytes.
        for (auto b : w) EXPECT_TRUE(b >= 0x30 && b <= 0x3F);
        EXPECT_EQ(frame::decodeWord(w), v);
    }
    // Bytes outside "0".."?" are not rejected: they count as nibbles below 0
    // or above 15, and the sum wraps at 16 bits.
    const struct {
        std::uint8_t bytes[4];
        std::uint16_t value;
    } odd[] = {
        {{0x30, 0x30, 0x30, 0x40}, 0x0010},  // 16
        {{0x30, 0x30, 0x30, 0x2F}, 0xFFFF},  // -1
        {{0x30, 0x30, 0x2F, 0x30}, 0xFFF0},  // -16
        {{0x30, 0x31, 0x00, 0x35}, 0xFE05},  // (16 - 48) * 16 + 5
        {{0x2F, 0x2F, 0x2F, 0x2F}, 0xEEEF},  // -4369
    };
    for (const auto& c : odd) EXPECT_EQ(frame::decodeWord(c.bytes), c.value);
}

TEST(Frame, SequenceNumbersWrapPerVariant) {
    using enum TPacketFormat;
    EXPECT_EQ(frame::nextSeq(protocol_Type2, 0x20), 0x21);
    EXPECT_EQ(frame::nextSeq(protocol_Type2, 0x7F), 0x80);
    // Type2 counts 0x20..0xFF and restarts at 0x20, never at 0x00. Type1 stops at 0x7F, so 0x7F
    // also returns to 0x20.
    EXPECT_EQ(frame::nextSeq(protocol_Type2, 0xFF), 0x20);
    EXPECT_EQ(frame::nextSeq(protocol_Type1, 0x7F), 0x20);
    // expectedAnswerSeq steps one back, so after nextSeq has advanced the counter it gives the SEQ
    // that the last request carried. From the bottom value 0x20 it wraps to the variant's top
    // value.
    EXPECT_EQ(frame::expectedAnswerSeq(protocol_Type2, 0x21), 0x20);
    EXPECT_EQ(frame::expectedAnswerSeq(protocol_Type2, 0x20), 0xFF);
    EXPECT_EQ(frame::expectedAnswerSeq(protocol_Type1, 0x20), 0x7F);
}

TEST(Frame, DataLimitsFollowTheLengthField) {
    // At the limit the length word is full: 0x20 + 10 + 65493 = 0xFFFF for Type2. For Type1 the
    // one-byte length gives 0x20 + 4 + 219 = 0xFF.
    EXPECT_EQ(frame::maxRequestData(TPacketFormat::protocol_Type2), 65493u);
    EXPECT_EQ(frame::maxRequestData(TPacketFormat::protocol_Type1), 219u);
    // Data of exactly the Type2 limit is built into a buffer of kBufferSize, and the length word
    // read back at out[1] must hold 0xFFFF.
    Bytes big(65493, 'A');
    std::vector<std::uint8_t> out(frame::kBufferSize);
    const auto n = frame::buildRequest(TPacketFormat::protocol_Type2, 0x20, 107, big, out);
    EXPECT_EQ(n, frame::requestLayout(TPacketFormat::protocol_Type2, big.size()).total());
    EXPECT_EQ(frame::decodeWord(&out[1]), 0xFFFF);
}

}  // namespace
}  // namespace tessel
