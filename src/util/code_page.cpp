/*
 * Converts between UTF-8 and the single-byte Windows code pages 1250, 1251 and 1252. Bytes below
 * 0x80 are ASCII, and each page's upper half is a table indexed by byte - 0x80. decodeCodePage
 * reads that table directly. Encoding binary-searches a reverse table of (character, byte) pairs,
 * which is built once per page on first use. encodeCodePage and firstUnencodable both run
 * encodeInto, so the lost position reported always matches what encoding does.
 */
#include "util/code_page.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "util/code_page_tables.h"
#include "util/utf8.h"

namespace tessel {

namespace {

constexpr std::uint8_t kDefaultChar = '?';

// Characters of the upper half sorted by code point, for encoding.
using ReverseTable = std::array<std::pair<char16_t, std::uint8_t>, 128>;

ReverseTable reverseOf(const UpperHalf& half) {
    ReverseTable table{};
    for (std::size_t i = 0; i < half.size(); ++i) {
        table[i] = {half[i], static_cast<std::uint8_t>(0x80 + i)};
    }
    // Sorting by character first is what lets byteOf use lower_bound; when two bytes decode to the
    // same character, the lower byte comes first and is the one chosen.
    std::sort(table.begin(), table.end());
    return table;
}

struct CodePage {
    const UpperHalf* half;
    const ReverseTable* reverse;
};

std::optional<CodePage> codePageOf(int codePage) {
    // These function-local statics are built on the first call and reused by every later one.
    static const ReverseTable reverse1250 = reverseOf(kUpperHalf1250);
    static const ReverseTable reverse1251 = reverseOf(kUpperHalf1251);
    static const ReverseTable reverse1252 = reverseOf(kUpperHalf1252);
    switch (codePage) {
        case kCodePage1250:
            return CodePage{&kUpperHalf1250, &reverse1250};
        case kCodePage1251:
            return CodePage{&kUpperHalf1251, &reverse1251};
        case kCodePage1252:
            return CodePage{&kUpperHalf1252, &reverse1252};
        default:
            return std::nullopt;
    }
}

std::optional<std::uint8_t> byteOf(const CodePage& page, char32_t cp) {
    if (cp < 0x80) return static_cast<std::uint8_t>(cp);
    // Characters beyond U+FFFF can never be in a char16_t table.
    if (cp > 0xFFFF) return std::nullopt;
    const auto key = static_cast<char16_t>(cp);
    const auto it = std::lower_bound(page.reverse->begin(), page.reverse->end(), key,
                                     [](const auto& entry, char16_t c) { return entry.first < c; });
    if (it == page.reverse->end() || it->first != key) return std::nullopt;
    return it->second;
}

}  // namespace

bool isCombiningMark(char32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
           (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
           (cp >= 0xFE20 && cp <= 0xFE2F);
}

std::optional<char32_t> composeLetter(char32_t base, char32_t mark) {
    // The binary search needs kCompositions sorted by the pair (base, mark).
    const auto it =
        std::lower_bound(kCompositions.begin(), kCompositions.end(), std::pair{base, mark},
                         [](const Composition& c, const std::pair<char32_t, char32_t>& key) {
                             return std::pair<char32_t, char32_t>{c.base, c.mark} < key;
                         });
    if (it == kCompositions.end() || it->base != base || it->mark != mark) return std::nullopt;
    return it->composed;
}

bool isSupportedCodePage(int codePage) {
    return codePageOf(codePage).has_value();
}

namespace {

// Encodes into out; the index (in code points) of the first character that
// became "?" or was dropped, if any.
std::optional<std::size_t> encodeInto(std::string_view utf8, const CodePage& page, Bytes& out) {
    std::optional<std::size_t> firstLoss;
    std::size_t index = 0;
    std::size_t pos = 0;
    for (; pos < utf8.size(); ++index) {
        const char32_t cp = nextCodePoint(utf8, pos);
        // The encoder looks one code point ahead so that a letter followed by a combining mark can
        // become one precomposed byte.
        if (pos < utf8.size()) {
            std::size_t next = pos;
            const char32_t mark = nextCodePoint(utf8, next);
            if (isCombiningMark(mark)) {
                const auto composed = composeLetter(cp, mark);
                const auto byte = composed ? byteOf(page, *composed) : std::nullopt;
                if (byte) {
                    out.push_back(*byte);
                    pos = next;
                    // The pair uses two code points, so index moves by two: "e" followed by U+0301
                    // writes the single byte for "é" in 1252.
                    ++index;
                    continue;
                }
            }
        }
        if (const auto byte = byteOf(page, cp)) {
            out.push_back(*byte);
            continue;
        }
        // A lone combining mark writes nothing and anything else unencodable writes "?", but
        // either one counts as the first loss.
        if (!isCombiningMark(cp)) out.push_back(kDefaultChar);
        if (!firstLoss) firstLoss = index;
    }
    return firstLoss;
}

}  // namespace

Bytes encodeCodePage(std::string_view utf8, int codePage) {
    const auto page = codePageOf(codePage);
    if (!page) return {};
    Bytes out;
    out.reserve(utf8.size());
    encodeInto(utf8, *page, out);
    return out;
}

std::optional<std::size_t> firstUnencodable(std::string_view utf8, int codePage) {
    const auto page = codePageOf(codePage);
    // An unsupported page loses the first character, if there is one.
    if (!page) return utf8.empty() ? std::nullopt : std::optional<std::size_t>(0);
    Bytes scratch;
    return encodeInto(utf8, *page, scratch);
}

std::string decodeCodePage(ByteView bytes, int codePage) {
    const auto page = codePageOf(codePage);
    if (!page) return {};
    std::string out;
    out.reserve(bytes.size());
    for (const std::uint8_t b : bytes) {
        // Each upper-half byte reads entry b - 0x80, so 0xC0 reads entry 64.
        appendUtf8(out, b < 0x80 ? char32_t{b} : char32_t{(*page->half)[b - 0x80]});
    }
    return out;
}

}  // namespace tessel
