/*
 * Builds the register's fixed-size raster from a picture. The picture's greys go onto a grid
 * padded with white and pass through the function's own error diffusion. The result becomes a
 * black-and-white preview in shown, limited to width_Max and height_Max, and one bit per pixel in
 * rows. rasterRowText writes a row as its number followed by hex bytes.
 */
#include "records/logo_raster.h"

#include <algorithm>

namespace tessel {

TLogoRaster rasterOfPicture(const TLogoPicture& picture, int width_Max, int height_Max) {
    std::vector<int> g(static_cast<std::size_t>(kRasterWidth) * kRasterHeight, 255);
    auto at = [&g](int x, int y) -> int& {
        return g[static_cast<std::size_t>(y) * kRasterWidth + static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < std::min(kRasterHeight, picture.height); ++y)
        for (int x = 0; x < std::min(kRasterWidth, picture.width); ++x)
            at(x, y) = greyOf(picture.at(x, y));
    // Edge columns and the last row are skipped so that every neighbour written stays in the grid;
    // those pixels are cut at 128 without diffusion.
    for (int y = 0; y < kRasterHeight - 1; ++y) {
        for (int x = 1; x < kRasterWidth - 1; ++x) {
            const int v = at(x, y);
            const bool white = v > 128;
            at(x, y) = white ? 255 : 0;
            // Half the error goes right, a quarter below and an eighth to each lower diagonal: a
            // grey of 100 turns black and adds 50, 25, 12 and 12.
            const int e = std::max(0, white ? 255 - v : v);
            const int sign = white ? -1 : 1;
            at(x + 1, y) += sign * (e / 2);
            at(x, y + 1) += sign * (e / 4);
            at(x + 1, y + 1) += sign * (e / 8);
            at(x - 1, y + 1) += sign * (e / 8);
        }
    }
    TLogoRaster raster;
    raster.shown = TLogoPicture(kRasterWidth, kRasterHeight);
    // width_Max and height_Max are the last column and row kept, both included.
    const int lastColumn = std::min(width_Max, kRasterWidth - 1);
    const int lastRow = std::min(height_Max, kRasterHeight - 1);
    for (int y = 0; y <= lastRow; ++y)
        for (int x = 0; x <= lastColumn; ++x)
            if (at(x, y) <= 128) raster.shown.set(x, y, TLogoPicture::kBlack);
    raster.rows.assign(kRasterHeight, Bytes(kRasterWidth / 8, 0));
    for (int y = 0; y < kRasterHeight; ++y)
        for (int x = 0; x < kRasterWidth; ++x)
            if (raster.shown.at(x, y) <= 0x808080)
                raster.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x) / 8] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
    return raster;
}

std::string rasterRowText(int row, ByteView bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = std::to_string(row) + ",";
    for (std::uint8_t b : bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 0xF];
    }
    return text;
}

}  // namespace tessel
