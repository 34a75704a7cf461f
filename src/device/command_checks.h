#pragma once

#include <cstdint>

#include "device/command_params.h"
#include "util/fixed_format.h"

namespace tessel {

// The validation of a described command's parameters. Real numbers are read
// with the given format settings (the user's regional settings). Each
// returns 0 when every parameter passes, else the code of the first failing
// check of the first failing parameter.
//
// A parameter with an empty value is either missing (with Presence) or
// left out on purpose, and then none of its other checks apply: an empty
// index field is how a parameter read asks for the unindexed value.
std::int32_t check_InputParameters(const TIOParameters& params, const TFormatSettings& settings);
// With no output parameters at all the answer cannot be checked: -33015.
std::int32_t check_OutputParameters(const TIOParameters& params, const TFormatSettings& settings);

}  // namespace tessel
