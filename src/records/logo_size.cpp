/*
 * Maps a register model to its largest logo and checks a width and height against it, both limits
 * included.
 */
#include "records/logo_size.h"

namespace tessel {

namespace {

constexpr int kLogoHeight = 120;

}  // namespace

TLogoSize logoMaxSize(EcrModel ecrModel) {
    return {ecrModel == EcrModel::QN12 ? 576 : 384, kLogoHeight};
}

bool logoFits(EcrModel ecrModel, int width, int height) {
    const TLogoSize most = logoMaxSize(ecrModel);
    return width <= most.width && height <= most.height;
}

}  // namespace tessel
