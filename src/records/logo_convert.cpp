/*
 * Makes a logo of a fixed size from any picture. convertToLogo scales the picture down when it is
 * too big and averages its greys into the smaller grid with shrunk. It can then dither those greys
 * with diffuse, and it paints the dark cells black on a white logo, centred. sendsUnchanged
 * decides when a bitmap may skip all of this.
 */
#include "records/logo_convert.h"

#include <algorithm>
#include <vector>

namespace tessel {

namespace {

using Greys = std::vector<int>;

// The source's greys averaged over the boxes of a width × height grid.
Greys shrunk(const TLogoPicture& source, int width, int height) {
    Greys out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Each target cell averages the source box from y·source/target up to the next cell's
        // start, with at least one pixel. Shrinking 600 columns to 192 gives column 0 the source
        // columns 0 to 2.
        const int y0 = static_cast<int>(static_cast<std::int64_t>(y) * source.height / height);
        const int y1 = std::max(
            y0 + 1, static_cast<int>(static_cast<std::int64_t>(y + 1) * source.height / height));
        for (int x = 0; x < width; ++x) {
            const int x0 = static_cast<int>(static_cast<std::int64_t>(x) * source.width / width);
            const int x1 = std::max(
                x0 + 1, static_cast<int>(static_cast<std::int64_t>(x + 1) * source.width / width));
            std::int64_t sum = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) sum += greyOf(source.at(sx, sy));
            const std::int64_t count = static_cast<std::int64_t>(y1 - y0) * (x1 - x0);
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)] = static_cast<int>((sum + count / 2) / count);
        }
    }
    return out;
}

// Floyd and Steinberg's diffusion: each pixel's rounding error goes 7/16
// right, 3/16 below left, 5/16 below and 1/16 below right.
void diffuse(Greys& g, int width, int height) {
    auto at = [&](int x, int y) -> int& {
        return g[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int old = at(x, y);
            // Values may leave 0..255 as errors pile up, but the cut stays at 127. For example,
            // 100 becomes 0 and passes on 43, 18, 31 and 6; the 2 left over are lost to
            // truncation.
            const int now = old > 127 ? 255 : 0;
            const int e = old - now;
            at(x, y) = now;
            if (x + 1 < width) at(x + 1, y) += e * 7 / 16;
            if (y + 1 == height) continue;
            if (x > 0) at(x - 1, y + 1) += e * 3 / 16;
            at(x, y + 1) += e * 5 / 16;
            if (x + 1 < width) at(x + 1, y + 1) += e / 16;
        }
    }
}

}  // namespace

TLogoPicture convertToLogo(const TLogoPicture& source, TLogoSize size, const TLogoConversion& how) {
    TLogoPicture logo(size.width, size.height);
    // An empty source leaves the logo all white.
    if (source.width < 1 || source.height < 1) return logo;
    // Shrink by the tighter of the two sides; never enlarge.
    int width = source.width;
    int height = source.height;
    if (width > size.width || height > size.height) {
        // Compares aspect ratios by cross-multiplying: a 600×300 picture for a 384×96 logo is too
        // tall, so it becomes 192×96 and starts at column 96.
        const bool byWidth = static_cast<std::int64_t>(source.width) * size.height >=
                             static_cast<std::int64_t>(source.height) * size.width;
        width = byWidth
                    ? size.width
                    : std::max<int>(1, static_cast<int>(static_cast<std::int64_t>(source.width) *
                                                        size.height / source.height));
        height = byWidth
                     ? std::max<int>(1, static_cast<int>(static_cast<std::int64_t>(source.height) *
                                                         size.width / source.width))
                     : size.height;
    }
    Greys greys = shrunk(source, width, height);
    if (how.tone == TLogoTone::Dithering) diffuse(greys, width, height);
    const int left = (size.width - width) / 2;
    const int top = (size.height - height) / 2;
    // After diffusion every grey is 0 or 255, so 128 splits them exactly.
    const int threshold = how.tone == TLogoTone::Dithering ? 128 : how.threshold;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (greys[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)] < threshold)
                logo.set(left + x, top + y, TLogoPicture::kBlack);
    return logo;
}

bool sendsUnchanged(const TBmpFile& bmp, EcrModel ecrModel) {
    // Only a readable one-bit file that logoFits accepts for the model skips conversion.
    return bmp.ok() && bmp.bitsPerPixel == 1 &&
           logoFits(ecrModel, bmp.picture.width, bmp.picture.height);
}

}  // namespace tessel
