#include "records/logo_size.h"

namespace tessel {

namespace {

constexpr int kQn12 = 3;
constexpr int kLogoHeight = 120;

}  // namespace

TLogoSize logoMaxSize(int ecrModel) {
    return {ecrModel == kQn12 ? 576 : 384, kLogoHeight};
}

bool logoFits(int ecrModel, int width, int height) {
    const TLogoSize most = logoMaxSize(ecrModel);
    return width <= most.width && height <= most.height;
}

}  // namespace tessel
