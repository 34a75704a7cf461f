/*
 * Computes a colour's luma grey with exact integer rounding.
 */
#include "records/logo_picture.h"

namespace tessel {

int greyOf(std::uint32_t colour) {
    const std::uint32_t red = (colour >> 16) & 0xFF;
    const std::uint32_t green = (colour >> 8) & 0xFF;
    const std::uint32_t blue = colour & 0xFF;
    // In thousandths, so the rounding is exact.
    const std::uint32_t scaled = 299 * red + 587 * green + 114 * blue;
    std::uint32_t grey = scaled / 1000;
    const std::uint32_t rest = scaled % 1000;
    // Blue 250 alone gives 28500: grey 28, rest 500, and 28 is even, so it stays 28.
    if (rest > 500 || (rest == 500 && grey % 2 == 1)) ++grey;
    return static_cast<int>(grey);
}

}  // namespace tessel
