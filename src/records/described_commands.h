#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// Sets the input `name` of a description to `value`, checked as the field
// it is (names go out in the register's own letters); why not, or nothing.
std::optional<std::string> assignDescribedInput(TCommandsItem& command, std::string_view name,
                                                std::string_view value);

// Executes a description and gathers its outcome like runCommand; the
// outputs stay in the description.
CommandOutcome runDescribed(TFiscalDevice& device, TCommandsItem& command);

// A parameter's type in words ("integer", "text", "currency", ...).
const char* parameterTypeName(TParameterType type);
// What a value must be, in words: the type, "required", the range, the lengths.
std::string parameterRules(const TIOItem& item);

}  // namespace tessel
