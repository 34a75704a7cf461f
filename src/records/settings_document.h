#pragma once

// A file of settings as `tessel comms read` writes it: one JSON object,
// each member a setting's id and its value in the register's form.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "records/param_table.h"

namespace tessel {

// The values of such a document when every member is one of `ids` and holds
// one of its values; otherwise why not, and `values` is left as it was.
std::optional<std::string> settingsDocumentValues(std::string_view document,
                                                  std::span<const std::string> ids,
                                                  TParamValues& values);

}  // namespace tessel
