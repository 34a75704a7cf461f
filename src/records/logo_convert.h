#pragma once

#include "records/logo_bmp.h"
#include "records/logo_picture.h"
#include "records/logo_size.h"

namespace tessel {

// How grey becomes black and white: a plain threshold, or error diffusion
// that keeps the shades of a photograph as dot patterns.
enum class TLogoTone { Threshold, Dithering };

struct TLogoConversion {
    TLogoTone tone = TLogoTone::Dithering;
    int threshold = 128;  // Threshold: a grey below it is black
};

// The picture made into a logo of exactly `size`: shrunk to fit when larger
// (keeping its proportions; a smaller one keeps its size), centred on
// white, and black and white only.
TLogoPicture convertToLogo(const TLogoPicture& source, TLogoSize size, const TLogoConversion& how);

// A one-bit bitmap that fits the model goes to the register as it is; any
// other picture is converted first.
bool sendsUnchanged(const TBmpFile& bmp, EcrModel ecrModel);

}  // namespace tessel
