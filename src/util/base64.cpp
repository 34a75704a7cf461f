/*
 * encodeBase64 packs each group of up to three bytes into a 24-bit value and writes it as four
 * characters of kAlphabet, padding with "=". decodeBase64 reverses this and rejects wrong lengths,
 * misplaced padding and unknown characters.
 */
#include "util/base64.h"

#include <cstdint>

namespace tessel {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string encodeBase64(ByteView bytes) {
    std::string text;
    // Every started group of three bytes takes four characters: 4 bytes reserve 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) group = group << 8 | (k < n ? bytes[i + k] : 0);
        for (std::size_t k = 0; k < 4; ++k) {
            // With n bytes in the group, n + 1 characters carry data and the rest are "=": the
            // single byte 0x4D gives "TQ==".
            text += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
        }
    }
    return text;
}

std::optional<Bytes> decodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding counts only in the last group; an "=" in any other group fails in valueOf.
        const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        // A single "=" in the third position with a data character after it is malformed.
        if (pad == 1 && text[i + 2] == '=') return std::nullopt;
        std::uint32_t group = 0;
        for (int k = 0; k < 4; ++k) {
            // Padded positions count as zero bits; any other character outside the alphabet gives
            // -1.
            const int v = k >= 4 - pad ? 0 : valueOf(text[i + static_cast<std::size_t>(k)]);
            if (v < 0) return std::nullopt;
            group = group << 6 | static_cast<std::uint32_t>(v);
        }
        // A group yields three bytes less one for each "=": "TQ==" yields one byte.
        for (int k = 0; k < 3 - pad; ++k)
            out.push_back(static_cast<std::uint8_t>(group >> (16 - 8 * k)));
    }
    return out;
}

}  // namespace tessel
