/*
 * Two service actions, each a single command sent through runCommand with one fixed parameter.
 */
#include "records/service_actions.h"

#include "link/commands.h"

namespace tessel {

CommandOutcome printDiagnostic(TFiscalDevice& device) {
    return runCommand(device, cmd::kDiagnostic, {"0"});
}

CommandOutcome restartDevice(TFiscalDevice& device) {
    return runCommand(device, cmd::kFileUpload, {"RESTART"});
}

}  // namespace tessel
