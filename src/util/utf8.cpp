/*
 * Decodes and encodes UTF-8 one code point at a time. nextCodePoint is the single decoder;
 * codePointCount, codePointOffset, firstInvalidUtf8 and toCodePoints all walk the text by calling
 * it until pos reaches the end. appendUtf8 is the single encoder behind toUtf8. Because a bad byte
 * yields U+FFFD and advances by exactly one, each walk terminates, and malformed input gives one
 * code point per bad byte.
 */
#include "util/utf8.h"

#include <cstdint>

namespace tessel {

namespace {

bool isContinuation(std::uint8_t b) {
    return (b & 0xC0) == 0x80;
}

bool isScalarValue(char32_t cp) {
    return cp < 0xD800 || (cp > 0xDFFF && cp <= 0x10FFFF);
}

}  // namespace

char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<std::uint8_t>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t smallest = 0;
    // The lead byte's high bits give the length and its low bits the first payload: 110xxxxx means
    // 2 bytes and 5 bits, 1110xxxx means 3 and 4, and 11110xxx means 4 and 3. smallest is the
    // least value needing that length, so a two-byte zero is refused as overlong.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        smallest = 0x10000;
    } else {
        // A stray continuation byte or a lead of 0xF8 and above lands here.
        ++pos;
        return kReplacementChar;
    }
    // Checked before any continuation is read, so text[pos + i] stays in range. A two-byte tail of
    // a three-byte sequence at the end yields U+FFFD for each byte in turn.
    if (text.size() - pos < length) {
        ++pos;
        return kReplacementChar;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<std::uint8_t>(text[pos + i]);
        if (!isContinuation(b)) {
            ++pos;
            return kReplacementChar;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Worked example: E2 82 AC gives (2 << 12) | (2 << 6) | 0x2C = 0x20AC, which is at least
    // 0x800, so pos advances by 3.
    if (cp < smallest || !isScalarValue(cp)) {
        ++pos;
        return kReplacementChar;
    }
    pos += length;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (!isScalarValue(cp)) cp = kReplacementChar;
    // The branches follow bit counts: up to 7 bits take one byte, 11 take two, 16 take three and
    // 21 take four. After the scalar check, cp >> 18 fits the three payload bits of a four-byte
    // lead.
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::size_t codePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) nextCodePoint(text, pos);
    return count;
}

std::size_t codePointOffset(std::string_view text, std::size_t index) {
    std::size_t pos = 0;
    // Stops at the end of the text, so an index beyond the last code point gives text.size().
    for (std::size_t i = 0; i < index && pos < text.size(); ++i) nextCodePoint(text, pos);
    return pos;
}

std::optional<std::size_t> firstInvalidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        // A well-formed U+FFFD takes three bytes; a malformed byte only one.
        if (nextCodePoint(text, pos) == kReplacementChar && pos - start == 1) return start;
    }
    return std::nullopt;
}

std::u32string toCodePoints(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    // Reserving the byte count is enough, since no text has more code points than bytes.
    for (std::size_t pos = 0; pos < text.size();) out.push_back(nextCodePoint(text, pos));
    return out;
}

std::string toUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (const char32_t cp : codePoints) appendUtf8(out, cp);
    return out;
}

}  // namespace tessel
