/*
 * Tests the BMP reader and the one-bit BMP writer, each model's logo size limit, the conversion of
 * any picture to a black-and-white logo, and the packing of a picture into raster rows. The
 * helpers build small test pictures and hand-made 24-bit bitmap files, so the reader is also
 * checked against bytes its own writer never produced. Malformed files are made by patching single
 * 32-bit header fields of a good file. Each refusal must give a reason that contains a given text
 * and must leave no pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "records/logo_bmp.h"
#include "records/logo_convert.h"
#include "records/logo_raster.h"
#include "records/logo_size.h"

namespace tessel {
namespace {

// A picture with a black frame and a black dot at (3, 1): orientation and
// bit order both show.
TLogoPicture framed(int width, int height) {
    TLogoPicture p(width, height);
    // Only the top row is filled, across the full width, so a reader that flips the row order
    // moves it to the bottom.
    for (int x = 0; x < width; ++x) p.set(x, 0, TLogoPicture::kBlack);
    // Within its byte, x = 3 is the mirror of x = 4, so a reversed bit order would read this dot
    // back at x = 4.
    p.set(3, 1, TLogoPicture::kBlack);
    return p;
}

// Writes v little-endian into b[at..at+3] over what is there; the caller keeps at + 4 within b.
void putLe32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A 24-bit bitmap, top-down when asked, of the picture.
Bytes bmp24(const TLogoPicture& p, bool topDown = false) {
    // Each stored row is padded to a multiple of four bytes: width 5 gives 15 bytes, which round
    // up to 16.
    const std::size_t stride = (static_cast<std::size_t>(p.width) * 3 + 3) / 4 * 4;
    // The 54 bytes are the 14-byte file header and the 40-byte info header; 24-bit files have no
    // palette, and every other header byte stays zero.
    Bytes b(54 + stride * static_cast<std::size_t>(p.height), 0);
    b[0] = 'B';
    b[1] = 'M';
    putLe32(b, 2, static_cast<std::uint32_t>(b.size()));
    putLe32(b, 10, 54);
    putLe32(b, 14, 40);
    putLe32(b, 18, static_cast<std::uint32_t>(p.width));
    // A negative height marks the rows as stored top-down; cast to uint32, it is written as its
    // two's complement.
    putLe32(b, 22, static_cast<std::uint32_t>(topDown ? -p.height : p.height));
    // Offset 26 holds the plane count and offset 28 the bits per pixel; the compression field at
    // 30 stays zero.
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < p.height; ++y) {
        // In a bottom-up file, picture row 0 is the last row stored.
        const std::size_t row = static_cast<std::size_t>(topDown ? y : p.height - 1 - y);
        for (int x = 0; x < p.width; ++x) {
            const std::uint32_t c = p.at(x, y);
            const std::size_t at = 54 + row * stride + static_cast<std::size_t>(x) * 3;
            // The colour's low byte goes first, because BMP stores blue, green, red.
            b[at] = static_cast<std::uint8_t>(c);
            b[at + 1] = static_cast<std::uint8_t>(c >> 8);
            b[at + 2] = static_cast<std::uint8_t>(c >> 16);
        }
    }
    return b;
}

TEST(LogoBmp, OneBitWriterAndReaderAgree) {
    const TLogoPicture picture = framed(37, 5);
    const Bytes file = writeBmp1(picture);
    // 62 bytes of headers and palette, rows of whole 32-bit words.
    EXPECT_EQ(file.size(), 62u + 8u * 5u);
    const TBmpFile read = readBmp(file);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.bitsPerPixel, 1);
    // The read picture must equal the written one pixel for pixel, so the writer and the reader
    // must agree on row order and bit order.
    EXPECT_EQ(read.picture, picture);
}

TEST(LogoBmp, ReadsTwentyFourBitsBothWaysUp) {
    TLogoPicture picture = framed(5, 3);
    // A colour that is neither black nor white, in the last column, checks all three channel bytes
    // and the padding from 15 bytes to 16.
    picture.set(4, 2, 0x123456);
    for (bool topDown : {false, true}) {
        const TBmpFile read = readBmp(bmp24(picture, topDown));
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.bitsPerPixel, 24);
        EXPECT_EQ(read.picture, picture) << topDown;
    }
}

TEST(LogoBmp, MalformedFilesAreRefusedWithTheirReason) {
    const Bytes good = writeBmp1(framed(40, 4));
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;
    };
    // Copies the good file with one little-endian field replaced, so each case breaks exactly one
    // check.
    auto with = [&good](std::size_t at, std::uint32_t v) {
        Bytes b = good;
        putLe32(b, at, v);
        return b;
    };
    // The patched offsets are standard header fields: 10 pixel offset, 14 info header size, 18
    // width, 22 height, 28 bits per pixel, 30 compression, 46 palette colour count.
    const Case cases[] = {
        {"empty", {}, "not a bitmap"},
        {"a PNG", {0x89, 'P', 'N', 'G', 13, 10, 26, 10}, "not a bitmap"},
        {"header cut", Bytes(good.begin(), good.begin() + 30), "truncated"},
        {"pixels cut", Bytes(good.begin(), good.end() - 1), "truncated"},
        {"pixels far away", with(10, 0xFFFFFFF0), "truncated"},
        {"run-length coded", with(30, 1), "Compressed"},
        {"seven bits", with(28, 7), "bits per pixel"},
        {"no width", with(18, 0), "not a picture size"},
        {"too many pixels",
         [&with] {
             // A width and a height of 8000 each must be refused together as too many pixels.
             Bytes b = with(18, 8000);
             putLe32(b, 22, 8000);
             return b;
         }(),
         "not a picture size"},
        {"huge width", with(18, 1u << 30), "not a picture size"},
        {"most negative height", with(22, 0x80000000), "not a picture size"},
        {"header of 5 bytes", with(14, 5), "header is unknown"},
        {"palette of 3 for one bit", with(46, 3), "palette"},
    };
    for (const Case& c : cases) {
        const TBmpFile read = readBmp(c.file);
        EXPECT_FALSE(read.ok()) << c.what;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.what << ": " << read.error;
        // No refusal may leave a partly read picture behind.
        EXPECT_TRUE(read.picture.pixels.empty()) << c.what;
    }
}

TEST(LogoSize, EachModelsLimit) {
    struct Case {
        int model, width, height;
        bool fits;
    };
    // Model 0 takes up to 384 × 120 and model 3 up to 576 × 120; models 1 and 2 refuse 576 wide,
    // and -1 answers like model 0 in these cases.
    const Case cases[] = {
        {0, 384, 120, true},  {0, 384, 121, false}, {0, 385, 120, false},  {0, 576, 120, false},
        {1, 576, 120, false}, {2, 576, 120, false}, {3, 576, 120, true},   {3, 577, 120, false},
        {3, 576, 121, false}, {-1, 384, 120, true}, {-1, 576, 120, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(logoFits(static_cast<EcrModel>(c.model), c.width, c.height), c.fits)
            << c.model << ": " << c.width << " x " << c.height;
}

TEST(LogoConvert, ShrinksToFitCentresAndLeavesBlackAndWhite) {
    // A 768 × 120 grey ramp with a black left half: it halves to 384 × 60,
    // centred 30 rows down.
    TLogoPicture wide(768, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 768; ++x) {
            // Columns left of 384 are black; from there the grey rises over 384 columns, so x =
            // 767 gives 383 × 255 / 383 = 255.
            const auto grey = static_cast<std::uint32_t>(x < 384 ? 0 : (x - 384) * 255 / 383);
            wide.set(x, y, grey << 16 | grey << 8 | grey);
        }
    for (TLogoTone tone : {TLogoTone::Threshold, TLogoTone::Dithering}) {
        // Halving 768 to 384 also halves 120 to 60, and the result is padded to the model's full
        // 384 × 120, not stretched.
        const TLogoPicture logo = convertToLogo(wide, logoMaxSize(EcrModel::TK81R), {tone, 128});
        ASSERT_EQ(logo.width, 384);
        ASSERT_EQ(logo.height, 120);
        int blackOutside = 0;
        int blackLeft = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 384; ++x) {
                const std::uint32_t c = logo.at(x, y);
                ASSERT_TRUE(c == TLogoPicture::kBlack || c == TLogoPicture::kWhite);
                // (120 − 60) / 2 = 30 blank rows above the picture and 30 below, which must stay
                // white.
                const bool inside = y >= 30 && y < 90;
                if (!inside && c == TLogoPicture::kBlack) ++blackOutside;
                if (inside && x < 192 && c == TLogoPicture::kBlack) ++blackLeft;
            }
        EXPECT_EQ(blackOutside, 0);
        // The black left half lands in x < 192 of the 60 picture rows, so 192 × 60 dots, whichever
        // tone method is used.
        EXPECT_EQ(blackLeft, 192 * 60);
    }
    // A threshold keeps a mid grey one side of it; dithering spreads it.
    const TLogoPicture grey(10, 10, 0x808080);
    auto blacks = [](const TLogoPicture& p) {
        return std::count(p.pixels.begin(), p.pixels.end(), TLogoPicture::kBlack);
    };
    // Grey 128 turns black under threshold 129 and stays white under 128, so a value below the
    // threshold is black and a value equal to it is white.
    EXPECT_EQ(blacks(convertToLogo(grey, {10, 10}, {TLogoTone::Threshold, 129})), 100);
    EXPECT_EQ(blacks(convertToLogo(grey, {10, 10}, {TLogoTone::Threshold, 128})), 0);
    const auto dithered = blacks(convertToLogo(grey, {10, 10}, {TLogoTone::Dithering, 128}));
    // Dithering must give a mix near half of the 100 dots, not all of one colour.
    EXPECT_GT(dithered, 30);
    EXPECT_LT(dithered, 70);
}

TEST(LogoConvert, OnlyAOneBitBitmapThatFitsGoesUnchanged) {
    // Only a one-bit file within the model's limit is sent as it is: 576 wide is too wide for
    // TK81R but fits QN12, and a 24-bit file of a fitting size still needs conversion.
    EXPECT_TRUE(sendsUnchanged(readBmp(writeBmp1(TLogoPicture(384, 120))), EcrModel::TK81R));
    EXPECT_FALSE(sendsUnchanged(readBmp(writeBmp1(TLogoPicture(576, 120))), EcrModel::TK81R));
    EXPECT_TRUE(sendsUnchanged(readBmp(writeBmp1(TLogoPicture(576, 120))), EcrModel::QN12));
    EXPECT_FALSE(sendsUnchanged(readBmp(bmp24(TLogoPicture(384, 120))), EcrModel::TK81R));
}

TEST(LogoRaster, RowsCarryDarkDotsInTheHighBitFirst) {
    TLogoPicture p(16, 2);
    p.set(0, 0, TLogoPicture::kBlack);
    p.set(9, 0, TLogoPicture::kBlack);
    // The raster always has 96 rows, however few rows the picture has.
    const TLogoRaster raster = rasterOfPicture(p, 384, 120);
    ASSERT_EQ(raster.rows.size(), 96u);
    // x = 0 is the top bit of byte 0; x = 9 is the second bit from the top of byte 1, which gives
    // 0x40.
    EXPECT_EQ(raster.rows[0][0], 0x80);
    EXPECT_EQ(raster.rows[0][1], 0x40);
    const std::string text = rasterRowText(0, raster.rows[0]);
    EXPECT_EQ(text.substr(0, 6), "0,8040");
    // A row text is the row number, a comma and two hex digits per byte: 144 digits, that is 72
    // bytes.
    EXPECT_EQ(text.size(), 2u + 144u);
    // Past width_Max nothing is painted, whatever the picture holds there.
    TLogoPicture black(576, 96, TLogoPicture::kBlack);
    const TLogoRaster narrow = rasterOfPicture(black, 7, 0);
    // With width_Max 7, only byte 0 of row 0 comes out black; byte 1 of that row and row 1 stay
    // clear although the picture is black there.
    EXPECT_EQ(narrow.rows[0][0], 0xFF);
    EXPECT_EQ(narrow.rows[0][1], 0x00);
    EXPECT_EQ(narrow.rows[1][0], 0x00);
}

}  // namespace
}  // namespace tessel
