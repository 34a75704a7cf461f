#include "records/ecr_model.h"

#include "util/fd_misc.h"

namespace tessel {

namespace {

// By model number; the last entry is the unknown model.
constexpr std::array<TEcrModelLook, kKnownEcrModels.size() + 1> kModelLooks{{
    {"Tessel FBH - [TK-81R]", 8, false},
    {"Tessel FBH - [LS-37]", 8, false},
    {"Tessel FBH - [LS-90]", 8, false},
    {"Tessel FBH - [QN-12]", 0, true},
    {"", 0, false},
}};

}  // namespace

int ecrModelOf(std::string_view modelName) {
    const StringList names(kKnownEcrModels.begin(), kKnownEcrModels.end());
    return TFDMisc::StrToCase_FullMatch(modelName, names);
}

const TEcrModelLook& ecrModelLook(int ecrModel) {
    const bool known = ecrModel >= 0 && ecrModel < static_cast<int>(kKnownEcrModels.size());
    return kModelLooks[known ? ecrModel : kKnownEcrModels.size()];
}

}  // namespace tessel
