#pragma once

#include <cstdint>
#include <vector>

namespace tessel {

// A picture as colours 0xRRGGBB, top row first, left to right.
struct TLogoPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    TLogoPicture() = default;
    TLogoPicture(int w, int h, std::uint32_t fill = kWhite)
        : width(w),
          height(h),
          pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    void set(int x, int y, std::uint32_t colour) {
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x)] = colour;
    }
    bool operator==(const TLogoPicture&) const = default;

    static constexpr std::uint32_t kWhite = 0xFFFFFF;
    static constexpr std::uint32_t kBlack = 0x000000;
};

// The grey of a colour, 0.299 red + 0.587 green + 0.114 blue, rounded to the
// nearest integer with halves to even.
int greyOf(std::uint32_t colour);

}  // namespace tessel
