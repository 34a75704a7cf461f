/*
 * Reads a Windows bitmap into a TLogoPicture and writes a picture back as a one-bit bitmap.
 * readBmp checks the signature and reads the header into a Layout through readLayout. It refuses
 * what it cannot show, makes sure every pixel row lies inside the file, and converts each pixel
 * with pixelOf and paletteColour. Any refusal comes back as a TBmpFile carrying only its reason.
 */
#include "records/logo_bmp.h"

#include <cstdint>
#include <cstdlib>

#include "util/message_text.h"

namespace tessel {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
// 12 is the size of the old core header; 40 is the size of the info header that later headers
// extend.
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kUncompressed = 0;

std::string truncatedText() {
    return messageText(QT_TRANSLATE_NOOP("Records", "The bitmap file is truncated."));
}

// Little-endian: bytes 0x34, 0x12 give 0x1234. The caller must have checked that both bytes exist.
std::uint32_t le16(ByteView b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8;
}

std::uint32_t le32(ByteView b, std::size_t at) {
    return le16(b, at) | le16(b, at + 2) << 16;
}

void putLe16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void putLe32(Bytes& out, std::uint32_t v) {
    putLe16(out, v & 0xFFFF);
    putLe16(out, v >> 16);
}

TBmpFile refused(std::string reason) {
    TBmpFile file;
    file.error = std::move(reason);
    return file;
}

std::uint32_t rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return red << 16 | green << 8 | blue;
}

// The header fields that decide how the pixels are laid out.
struct Layout {
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative: the top row comes first
    std::uint32_t bits = 0;
    std::uint32_t compression = kUncompressed;
    std::uint32_t colours = 0;  // palette entries the header announces
    std::size_t paletteAt = 0;
    std::size_t paletteEntryBytes = 4;
};

std::string readLayout(ByteView b, Layout& l) {
    // The DIB header's own size, at offset 14, says which header follows, and the palette starts
    // right after that header.
    const std::uint32_t dibBytes = le32(b, kFileHeaderBytes);
    l.paletteAt = kFileHeaderBytes + static_cast<std::size_t>(dibBytes);
    // The core header has 16-bit unsigned sides, no compression field, no colour count and 3-byte
    // palette entries.
    if (dibBytes == kCoreHeaderBytes) {
        if (b.size() < l.paletteAt) return truncatedText();
        l.width = le16(b, 18);
        l.height = le16(b, 20);
        l.bits = le16(b, 24);
        l.paletteEntryBytes = 3;
        return {};
    }
    if (dibBytes < kInfoHeaderBytes || dibBytes > 1024)
        return messageText(QT_TRANSLATE_NOOP("Records", "The bitmap header is unknown."));
    if (b.size() < kFileHeaderBytes + kInfoHeaderBytes) return truncatedText();
    // Sides are read as signed 32-bit values, so a negative height, which marks top-down rows,
    // survives.
    l.width = static_cast<std::int32_t>(le32(b, 18));
    l.height = static_cast<std::int32_t>(le32(b, 22));
    l.bits = le16(b, 28);
    l.compression = le32(b, 30);
    l.colours = le32(b, 46);
    return {};
}

std::uint32_t paletteColour(ByteView b, const Layout& l, std::uint32_t index) {
    const std::size_t at = l.paletteAt + index * l.paletteEntryBytes;
    // An index past the palette the file holds counts as black.
    if (index >= l.colours || at + 3 > b.size()) return TLogoPicture::kBlack;
    return rgb(b[at + 2], b[at + 1], b[at]);
}

std::uint32_t pixelOf(ByteView row, ByteView file, const Layout& l, int x) {
    const auto ux = static_cast<std::size_t>(x);
    switch (l.bits) {
        case 1:
            // Pixels are packed from the high bit: at 1 bit, x = 10 is bit 5 of byte 1; at 4 bits,
            // an even x takes the high nibble.
            return paletteColour(file, l, (row[ux / 8] >> (7 - ux % 8)) & 1);
        case 4:
            return paletteColour(file, l, (row[ux / 2] >> (ux % 2 == 0 ? 4 : 0)) & 0xF);
        case 8:
            return paletteColour(file, l, row[ux]);
        case 16: {
            // Five bits each of red, green and blue.
            const std::uint32_t v = row[ux * 2] | row[ux * 2 + 1] << 8;
            // Widens five bits to eight by repeating the top bits: 31 gives 255, and 16 gives 132.
            auto scale = [](std::uint32_t five) { return (five << 3) | (five >> 2); };
            return rgb(scale(v >> 10 & 0x1F), scale(v >> 5 & 0x1F), scale(v & 0x1F));
        }
        default: {
            // For 24 and 32 bits, blue, green and red come first in each 3- or 4-byte pixel.
            const std::size_t at = ux * (l.bits / 8);
            return rgb(row[at + 2], row[at + 1], row[at]);
        }
    }
}

}  // namespace

TBmpFile readBmp(ByteView b) {
    if (b.size() < 2 || b[0] != 'B' || b[1] != 'M')
        return refused(messageText(QT_TRANSLATE_NOOP("Records", "The file is not a bitmap.")));
    if (b.size() < kFileHeaderBytes + 4) return refused(truncatedText());
    Layout l;
    if (std::string why = readLayout(b, l); !why.empty()) return refused(why);
    if (l.compression != kUncompressed)
        return refused(
            messageText(QT_TRANSLATE_NOOP("Records", "Compressed bitmaps are not supported.")));
    if (l.bits != 1 && l.bits != 4 && l.bits != 8 && l.bits != 16 && l.bits != 24 && l.bits != 32)
        return refused(messageText(
            QT_TRANSLATE_NOOP("Records", "A bitmap of %1 bits per pixel is not supported."),
            {std::to_string(l.bits)}));
    const std::int64_t height = std::llabs(l.height);
    // The sides are 64-bit here, so their product cannot overflow before it is compared.
    if (l.width < 1 || height < 1 || l.width > kBmpLargestSide || height > kBmpLargestSide ||
        l.width * height > kBmpMostPixels)
        return refused(messageText(
            QT_TRANSLATE_NOOP("Records", "The bitmap's size %1 x %2 is not a picture size."),
            {std::to_string(l.width), std::to_string(l.height)}));
    if (l.bits <= 8) {
        const std::uint32_t full = 1u << l.bits;
        // A count of 0 means a full palette, and a core header has no count at all. For example, 8
        // bits give 256 entries, and a header announcing 300 colours is refused.
        if (l.colours == 0 || l.paletteEntryBytes == 3) l.colours = full;
        if (l.colours > full)
            return refused(
                messageText(QT_TRANSLATE_NOOP("Records", "The bitmap's palette is damaged.")));
    }
    // Each row is padded to a multiple of 4 bytes: 100 pixels take 16 bytes at 1 bit and 300 bytes
    // at 24 bits.
    const auto stride = static_cast<std::size_t>((l.width * l.bits + 31) / 32 * 4);
    const std::uint64_t pixelsAt = le32(b, 10);
    // The sum is computed in 64 bits so that a huge pixel offset cannot wrap past this check,
    // which keeps every row read below inside the file.
    if (pixelsAt + stride * static_cast<std::uint64_t>(height) > b.size())
        return refused(truncatedText());

    TBmpFile file;
    file.bitsPerPixel = static_cast<int>(l.bits);
    file.picture = TLogoPicture(static_cast<int>(l.width), static_cast<int>(height));
    for (int y = 0; y < file.picture.height; ++y) {
        // Rows are stored bottom-up unless the height is negative.
        const std::int64_t stored = l.height > 0 ? height - 1 - y : y;
        const ByteView row = b.subspan(
            static_cast<std::size_t>(pixelsAt) + static_cast<std::size_t>(stored) * stride, stride);
        for (int x = 0; x < file.picture.width; ++x) file.picture.set(x, y, pixelOf(row, b, l, x));
    }
    return file;
}

Bytes writeBmp1(const TLogoPicture& picture) {
    constexpr std::uint32_t kPaletteBytes = 8;
    // The file is the 14-byte file header, the 40-byte info header and an 8-byte palette, followed
    // by the rows padded to 4 bytes.
    constexpr std::uint32_t kPixelsAt = kFileHeaderBytes + kInfoHeaderBytes + kPaletteBytes;
    const auto stride = static_cast<std::uint32_t>((picture.width + 31) / 32 * 4);
    const std::uint32_t pixelBytes = stride * static_cast<std::uint32_t>(picture.height);
    Bytes out;
    out.reserve(kPixelsAt + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    putLe32(out, kPixelsAt + pixelBytes);
    putLe32(out, 0);
    putLe32(out, kPixelsAt);
    putLe32(out, kInfoHeaderBytes);
    putLe32(out, static_cast<std::uint32_t>(picture.width));
    putLe32(out, static_cast<std::uint32_t>(picture.height));
    putLe16(out, 1);  // planes
    putLe16(out, 1);  // bits per pixel
    putLe32(out, kUncompressed);
    putLe32(out, pixelBytes);
    putLe32(out, 2835);  // 72 dots per inch, in dots per metre
    putLe32(out, 2835);
    putLe32(out, 2);  // palette entries
    putLe32(out, 2);
    // Index 0 is black and index 1 is white; each entry is written as a 32-bit value, which lays
    // its bytes out as blue, green, red and a zero.
    putLe32(out, TLogoPicture::kBlack);
    putLe32(out, TLogoPicture::kWhite);
    // A positive height means bottom-up rows, so the last picture row goes first; a set bit, high
    // bit leftmost, selects white.
    for (int y = picture.height - 1; y >= 0; --y) {
        const std::size_t rowAt = out.size();
        out.resize(rowAt + stride, 0);
        for (int x = 0; x < picture.width; ++x)
            if (greyOf(picture.at(x, y)) > 128)
                out[rowAt + static_cast<std::size_t>(x) / 8] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    return out;
}

}  // namespace tessel
