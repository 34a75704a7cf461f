/*
 * Reads a settings JSON object into parameter values and accepts it only as a whole.
 */
#include "records/settings_document.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace tessel {

std::optional<std::string> settingsDocumentValues(std::string_view document,
                                                  std::span<const std::string> ids,
                                                  TParamValues& values) {
    // Parsing runs without exceptions, so malformed text yields a discarded value, which is tested
    // next.
    const auto json = nlohmann::json::parse(document, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object()) return "the document is no JSON object";
    // Values go into a local map first, so any bad member leaves the caller's `values` untouched.
    TParamValues read;
    for (const auto& [id, text] : json.items()) {
        const TParamDescription* p = findParam(id);
        // An id must both name a known parameter and be among `ids`, so a known setting outside
        // that list is refused.
        if (!p || std::find(ids.begin(), ids.end(), p->id) == ids.end())
            return "\"" + id + "\" is no communication setting";
        if (!text.is_string()) return "\"" + id + "\" is not a text";
        const auto value = enteredControlValue(*p, text.get<std::string>());
        if (!value) return "\"" + id + "\": not a value of it: " + text.get<std::string>();
        read[p->id] = *value;
    }
    values = std::move(read);
    return std::nullopt;
}

}  // namespace tessel
