#include "records/service_actions.h"

#include "link/commands.h"

namespace tessel {

CommandOutcome printDiagnostic(TFiscalDevice& device) {
    return runCommand(device, cmd::kDiagnostic, "0\t");
}

CommandOutcome restartDevice(TFiscalDevice& device) {
    return runCommand(device, cmd::kFileUpload, "RESTART\t");
}

}  // namespace tessel
