#include "cli/exit_status.h"

namespace tessel::cli {

ExitStatus commandExitStatus(bool completed, std::int32_t code, bool statusError) {
    if (completed) return code == 0 ? ExitStatus::success : ExitStatus::deviceError;
    return statusError ? ExitStatus::deviceError : ExitStatus::connectionError;
}

ExitStatus commandExitStatus(const CommandOutcome& outcome) {
    // A value refused before sending is the user's entry, not the link.
    if (isRefusedBeforeSending(outcome)) return ExitStatus::usageError;
    return commandExitStatus(outcome.completed, outcome.code, outcome.statusError);
}

}  // namespace tessel::cli
