#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "cli/context.h"
#include "records/command_outcome.h"

namespace tessel::cli {

// Ends a run with the outcome of its last command. On success the text
// line goes to stdout, or with --json the object, "ok": true first; on
// failure the error line goes to stderr and, with --json, the failure
// object to stdout. Returns the command's exit status.
ExitStatus finishWith(Context& context, const CommandOutcome& outcome, const std::string& doneText,
                      const nlohmann::ordered_json& doneJson);

}  // namespace tessel::cli
