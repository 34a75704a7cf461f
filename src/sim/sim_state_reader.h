#pragma once

// Turns the state file's JSON into register state. Every field is checked
// against what the register itself would accept, and every key must be one
// the register knows: a misspelt key would otherwise be dropped, and its data
// with it at the next save.

#include <string>

#include "sim/sim_json.h"
#include "sim/sim_state.h"

namespace tessel::sim {

// Throws JsonError at the refused value. Parameters the file does not name
// get their factory values for the model.
RegisterState readState(const JsonValue& root, const std::string& model);

}  // namespace tessel::sim
