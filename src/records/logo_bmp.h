#pragma once

#include <cstdint>
#include <string>

#include "records/logo_picture.h"
#include "util/bytes.h"

namespace tessel {

// A Windows bitmap file read whole. Uncompressed pictures of 1, 4, 8, 16, 24
// and 32 bits per pixel are read, bottom-up or top-down; anything else is
// refused with a reason in `error` and no picture.
struct TBmpFile {
    TLogoPicture picture;
    int bitsPerPixel = 0;
    std::string error;  // empty when the file was read

    bool ok() const { return error.empty(); }
};

// The largest side we read: the register's logo is a few hundred pixels, so
// anything far larger is a damaged header rather than a picture.
inline constexpr int kBmpLargestSide = 16384;
inline constexpr std::int64_t kBmpMostPixels = std::int64_t{1} << 25;

TBmpFile readBmp(ByteView file);

// The picture as a one-bit-per-pixel bitmap: black and white palette, a
// pixel written white when its grey is above 128.
Bytes writeBmp1(const TLogoPicture& picture);

}  // namespace tessel
