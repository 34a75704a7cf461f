#pragma once

// Texts about a save that did not go as a plain save: settings the register
// refused, and a link that changed under the tool.

#include <set>
#include <string>
#include <vector>

#include "records/param_transfer.h"

namespace tessel {

// The steps that set a link the tool may be using.
std::vector<TParamStep> linkStepsOf(const std::vector<TParamStep>& steps);

// What a save of `values` would change of the link the device is connected
// over, by reading the register's link settings first; `read` says how that went.
struct TLinkCheck {
    TParamRun read;
    std::set<std::string> changes;
};
TLinkCheck checkLinkChanges(TFiscalDevice& device, const std::vector<TParamStep>& steps,
                            const TParamValues& values);

// "CAPTION VALUE, ..." for the ids, in table order.
std::string linkChangeText(const std::set<std::string>& ids, const TParamValues& values);

// The captions of the refused settings, joined by ", ".
std::string refusedCaptions(const std::vector<TParamRefusal>& refused);
// "The register refused: CAPTIONS. The other settings were saved."
std::string refusedSettingsText(const std::vector<TParamRefusal>& refused);

}  // namespace tessel
