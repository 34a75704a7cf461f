// The bitmap reader on arbitrary bytes: a refusal with a reason, or a picture
// of a sane size whose one-bit copy reads back at the same size.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "records/logo_bmp.h"

using namespace tessel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TBmpFile read = readBmp(ByteView(data, size));
    if (!read.ok()) {
        FUZZ_CHECK(read.picture.pixels.empty());
        return 0;
    }
    const TLogoPicture& p = read.picture;
    FUZZ_CHECK(p.width >= 1 && p.width <= kBmpLargestSide);
    FUZZ_CHECK(p.height >= 1 && p.height <= kBmpLargestSide);
    FUZZ_CHECK(p.pixels.size() == static_cast<std::size_t>(p.width) * p.height);
    const TBmpFile again = readBmp(writeBmp1(p));
    FUZZ_CHECK(again.ok() && again.bitsPerPixel == 1);
    FUZZ_CHECK(again.picture.width == p.width && again.picture.height == p.height);
    return 0;
}
