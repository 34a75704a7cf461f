/*
 * Turns the outcome of a run's last command into output and an exit status. The CommandOutcome is
 * reduced to an ExitStatus, which picks between the failure lines and the success text or JSON
 * object.
 */
#include "cli/command_end.h"

#include <ostream>

#include "cli/output.h"

namespace tessel::cli {

ExitStatus finishWith(Context& context, const CommandOutcome& outcome, const std::string& doneText,
                      const nlohmann::ordered_json& doneJson) {
    // Both branches depend on this status, which is also what the function returns.
    const ExitStatus status = commandExitStatus(outcome);
    if (status != ExitStatus::success) {
        context.err << outcomeErrorLine(outcome) << '\n';
        if (context.options.json) context.out << failureJson(outcome) << '\n';
        return status;
    }
    if (context.options.json) {
        nlohmann::ordered_json json;
        json["ok"] = true;
        // "ok" is set first so it leads the object; a doneJson member named "ok" would replace it.
        json.update(doneJson);
        context.out << oneLineJson(json) << '\n';
    } else {
        context.out << doneText << '\n';
    }
    return status;
}

}  // namespace tessel::cli
