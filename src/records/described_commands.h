#pragma once

#include "records/command_outcome.h"

namespace tessel {

class TFiscalDevice;
class TCommandsItem;

// Describes, for the command line, the named device parameters a dealer
// reads and sets most: "Get_<name>" and "Set_<name>" in the group Params,
// with the types and ranges the register accepts. The model itself
// describes no commands, so the descriptions live with the tools.
bool add_DescribedCommands(TFiscalDevice& device);

// Executes a description and gathers its outcome like runCommand; the
// outputs stay in the description.
CommandOutcome runDescribed(TFiscalDevice& device, TCommandsItem& command);

}  // namespace tessel
