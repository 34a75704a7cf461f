#pragma once

#include <optional>
#include <string>

#include "cli/context.h"

namespace tessel::cli {

// The file's bytes; nothing, with a usage error on stderr, when it cannot be
// read.
std::optional<std::string> readInputFile(Context& context, const std::string& name);

}  // namespace tessel::cli
