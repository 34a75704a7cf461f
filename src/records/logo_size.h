#pragma once

#include "records/ecr_model.h"

namespace tessel {

// The largest logo a model prints: 576 × 120 on the QN-12, 384 × 120 on the
// others (and on a model we do not know).
struct TLogoSize {
    int width;
    int height;
};

TLogoSize logoMaxSize(EcrModel ecrModel);
bool logoFits(EcrModel ecrModel, int width, int height);

}  // namespace tessel
