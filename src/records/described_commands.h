#pragma once

#include <string>

#include "device/command_params.h"
#include "records/command_outcome.h"

namespace tessel {

class TFiscalDevice;
class TCommandsItem;

// Describes, for the command line and the console, the named device parameters a dealer
// reads and sets most: "Get_<name>" and "Set_<name>" in the group Params,
// with the types and ranges the register accepts. The model itself
// describes no commands, so the descriptions live with the tools.
bool add_DescribedCommands(TFiscalDevice& device);

// Executes a description and gathers its outcome like runCommand; the
// outputs stay in the description.
CommandOutcome runDescribed(TFiscalDevice& device, TCommandsItem& command);

// A parameter's type in words ("integer", "text", "currency", ...).
const char* parameterTypeName(TParameterType type);
// What a value must be, in words: the type, "required", the range, the lengths.
std::string parameterRules(const TIOItem& item);

}  // namespace tessel
