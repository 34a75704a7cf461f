#pragma once

#include <string>
#include <vector>

#include "records/logo_picture.h"
#include "util/bytes.h"

namespace tessel {

// The older frame variant takes the logo as 96 rows of 576 dots, 72 bytes a
// row, the leftmost dot in the highest bit and a set bit printed black.
inline constexpr int kRasterWidth = 576;
inline constexpr int kRasterHeight = 96;

struct TLogoRaster {
    // The picture in black and white, as the page shows it: the part of the
    // raster inside columns 0 to width_Max and rows 0 to height_Max; white
    // elsewhere.
    TLogoPicture shown;
    std::vector<Bytes> rows;
};

// Greys diffused to black and white the register's way: rows 0 to 94,
// columns 1 to 574, half the error to the right, a quarter below and an
// eighth to each lower corner; pixels outside the picture are white.
TLogoRaster rasterOfPicture(const TLogoPicture& picture, int width_Max, int height_Max);

// One row's parameter text: the row number, "," and 144 lower-case hex digits.
std::string rasterRowText(int row, ByteView bytes);

}  // namespace tessel
