/*
 * Turns the identification's model name into an EcrModel, and a model into its name and look. The
 * position found among kKnownEcrModels becomes the model number, and both the name table and the
 * look table are indexed by that same number. Their orders must therefore stay in step with the
 * enum.
 */
#include "records/ecr_model.h"

#include "device/fiscal_device.h"
#include "util/fd_misc.h"

namespace tessel {

namespace {

// By model number; the last entry is the unknown model.
constexpr std::array<TEcrModelLook, kKnownEcrModels.size() + 1> kModelLooks{{
    {"Tessel FBH - [TK-81R]", 8, false, false},
    {"Tessel FBH - [LS-37]", 8, false, false},
    {"Tessel FBH - [LS-90]", 8, false, false},
    {"Tessel FBH - [QN-12]", 0, true, true},
    {"", 0, false, false},
}};

bool known(EcrModel model) {
    const int n = ecrModelNumber(model);
    return n >= 0 && n < static_cast<int>(kKnownEcrModels.size());
}

}  // namespace

EcrModel ecrModelOf(std::string_view modelName) {
    const StringList names(kKnownEcrModels.begin(), kKnownEcrModels.end());
    const int at = TFDMisc::StrToCase_FullMatch(modelName, names);
    return at < 0 ? EcrModel::Unknown : static_cast<EcrModel>(at);
}

EcrModel connectedEcrModel(const TFiscalDevice& device) {
    return ecrModelOf(device.dd().i90().shNNNNNN());
}

std::string_view ecrModelName(EcrModel model) {
    return known(model) ? kKnownEcrModels[ecrModelNumber(model)] : "unknown";
}

const TEcrModelLook& ecrModelLook(EcrModel model) {
    // An unknown model falls to the trailing entry: empty caption, no keys and both flags false.
    return kModelLooks[known(model) ? ecrModelNumber(model) : kKnownEcrModels.size()];
}

}  // namespace tessel
