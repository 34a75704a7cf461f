#pragma once

// The register's service actions: the diagnostic report and a restart.

#include "records/command_outcome.h"

namespace tessel {

class TFiscalDevice;

// Command 71, "0\t": prints the diagnostic report.
CommandOutcome printDiagnostic(TFiscalDevice& device);
// Command 202, "RESTART\t".
CommandOutcome restartDevice(TFiscalDevice& device);

}  // namespace tessel
