/*
 * Encodes and decodes the register's frames. A request is SOH, LEN, SEQ, CMD and data; an answer
 * also has a separator and status bytes after its data. Both end with the postamble, a four-byte
 * BCC and the terminator. In Type2, LEN and CMD are four bytes of 0x30 plus a nibble; in Type1
 * they are single bytes. LEN is 0x20 plus the count of bytes from LEN through the postamble. BCC
 * is the 16-bit sum of every byte after SOH up to and including the postamble.
 */
#include "link/frame.h"

#include <cassert>

namespace tessel::frame {

namespace {

// LEN of a Type2 request counts LEN, SEQ, CMD and the postamble: 4 + 1 + 4 + 1.
constexpr std::size_t kRequestOverheadType2 = 10;
// Type1: one byte each for LEN, SEQ, CMD and the postamble.
constexpr std::size_t kRequestOverheadType1 = 4;
// Answer LEN adds the separator and the status bytes: 4 + 1 + 4 + 1 + 8 + 1.
constexpr std::size_t kAnswerOverheadType2 = 19;
// LEN, SEQ, CMD, separator, six status bytes and postamble: 1 + 1 + 1 + 1 + 6 + 1.
constexpr std::size_t kAnswerOverheadType1 = 11;

bool isType2(TPacketFormat format) {
    return format == TPacketFormat::protocol_Type2;
}

}  // namespace

void encodeWord(std::uint16_t value, std::uint8_t* out) {
    // Example: 0x1A2B becomes 0x31 0x3A 0x32 0x3B; nibbles above 9 land on 0x3A to 0x3F, not on
    // letters.
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<std::uint8_t>(0x30 + ((value >> (12 - 4 * i)) & 0x0F));
    }
}

std::uint16_t decodeWord(const std::uint8_t* in) {
    // The bytes are not checked: one below "0" is a negative nibble, and the
    // sum is taken modulo 65,536.
    int value = 0;
    // Each of the first three nibbles is added and the running value multiplied by 16; the last
    // nibble is added without a shift.
    for (int i = 0; i < 3; ++i) value = (value + (in[i] - 0x30)) * 16;
    return static_cast<std::uint16_t>(value + (in[3] - 0x30));
}

std::uint16_t calculateBcc(ByteView bytes) {
    std::uint16_t sum = 0;
    for (std::uint8_t b : bytes) sum = static_cast<std::uint16_t>(sum + b);
    return sum;
}

std::size_t statusByteCount(TPacketFormat format) {
    return isType2(format) ? 8 : 6;
}

std::size_t fieldWidth(TPacketFormat format) {
    return isType2(format) ? kWordSize : 1;
}

std::size_t requestLengthBase(TPacketFormat format) {
    return kLengthOffset + (isType2(format) ? kRequestOverheadType2 : kRequestOverheadType1);
}

std::size_t answerLengthBase(TPacketFormat format) {
    return kLengthOffset + (isType2(format) ? kAnswerOverheadType2 : kAnswerOverheadType1);
}

std::size_t maxRequestData(TPacketFormat format) {
    // Type2: 0xFFFF − (0x20 + 10) = 65,493; Type1: 0xFF − (0x20 + 4) = 219, the largest data field
    // that keeps LEN inside its field width.
    return (isType2(format) ? 0xFFFF : 0xFF) - requestLengthBase(format);
}

RequestLayout requestLayout(TPacketFormat format, std::size_t dataLength) {
    const std::size_t field = fieldWidth(format);
    // The header is 1 + 4 + 1 + 4 = 10 bytes in Type2 and 4 in Type1; the footer is 6 bytes in
    // both.
    return {1 + field + 1 + field, dataLength, 1 + kWordSize + 1};
}

std::size_t buildRequest(TPacketFormat format, std::uint8_t seq, std::uint16_t command,
                         ByteView data, std::span<std::uint8_t> out) {
    assert(data.size() <= maxRequestData(format));
    assert(out.size() >= requestLayout(format, data.size()).total());
    std::size_t pos = 0;
    out[pos++] = kPreamble;
    if (isType2(format)) {
        encodeWord(static_cast<std::uint16_t>(requestLengthBase(format) + data.size()), &out[pos]);
        pos += kWordSize;
        out[pos++] = seq;
        encodeWord(command, &out[pos]);
        pos += kWordSize;
    } else {
        out[pos++] = static_cast<std::uint8_t>(requestLengthBase(format) + data.size());
        out[pos++] = seq;
        out[pos++] = static_cast<std::uint8_t>(command);
    }
    for (std::uint8_t b : data) out[pos++] = b;
    out[pos++] = kPostamble;
    // The sum starts after SOH at out[1] and ends with the postamble just written.
    encodeWord(calculateBcc(ByteView(out.data() + 1, pos - 1)), &out[pos]);
    pos += kWordSize;
    out[pos++] = kTerminator;
    return pos;
}

Bytes buildAnswer(TPacketFormat format, std::uint8_t seq, std::uint16_t command, ByteView data,
                  ByteView status) {
    assert(status.size() == statusByteCount(format));
    Bytes out;
    // 32 covers the fixed Type2 bytes, 1 + 4 + 1 + 4 + 1 + 8 + 1 + 4 + 1 = 25, so the appends
    // below do not reallocate.
    out.reserve(data.size() + 32);
    out.push_back(kPreamble);
    std::uint8_t word[kWordSize];
    auto putWord = [&](std::uint16_t v) {
        encodeWord(v, word);
        out.insert(out.end(), word, word + kWordSize);
    };
    if (isType2(format)) {
        putWord(static_cast<std::uint16_t>(answerLengthBase(format) + data.size()));
        out.push_back(seq);
        putWord(command);
    } else {
        out.push_back(static_cast<std::uint8_t>(answerLengthBase(format) + data.size()));
        out.push_back(seq);
        out.push_back(static_cast<std::uint8_t>(command));
    }
    out.insert(out.end(), data.begin(), data.end());
    out.push_back(kSeparator);
    out.insert(out.end(), status.begin(), status.end());
    out.push_back(kPostamble);
    putWord(calculateBcc(ByteView(out.data() + 1, out.size() - 1)));
    out.push_back(kTerminator);
    return out;
}

std::uint8_t nextSeq(TPacketFormat format, std::uint8_t seq) {
    if (isType2(format)) return seq == 0xFF ? kFirstSeq : static_cast<std::uint8_t>(seq + 1);
    const int next = seq + 1;
    return next > 0x7F ? kFirstSeq : static_cast<std::uint8_t>(next);
}

std::uint8_t expectedAnswerSeq(TPacketFormat format, std::uint8_t seqAfterBuild) {
    // Undoes nextSeq, because the answer carries the SEQ the request was built with. Example: a
    // Type1 request built with 0x7F leaves 0x20; 0x20 − 1 = 0x1F is below kFirstSeq, so 0x7F is
    // expected.
    const int prev = seqAfterBuild - 1;
    if (prev < kFirstSeq) return isType2(format) ? 0xFF : 0x7F;
    return static_cast<std::uint8_t>(prev);
}

}  // namespace tessel::frame
