// tessel diagnostic and tessel restart: the register's service actions.

#include <CLI/CLI.hpp>

#include "cli/command_end.h"
#include "cli/context.h"
#include "cli/session.h"
#include "records/service_actions.h"

namespace tessel::cli {

namespace {

using TAction = CommandOutcome (*)(TFiscalDevice&);

// A failed connect returns its status; otherwise the action's outcome is reported by finishWith
// with the done text and an empty JSON object as its data.
ExitStatus runAction(Context& context, TAction action, const char* done) {
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    return finishWith(context, action(session.device()), done, nlohmann::ordered_json::object());
}

// The subcommand's name is also the end of its example line; action and done are captured by
// value, and both point to functions and literals that last for the whole program.
void addAction(CLI::App& app, CommandRun& selected, const char* name, const char* help,
               TAction action, const char* done) {
    app.add_subcommand(name, help)
        ->footer(std::string("Example: tessel --connect tcp:127.0.0.1:3999 ") + name)
        ->callback([&selected, action, done] {
            selected = [action, done](Context& context) {
                return runAction(context, action, done);
            };
        });
}

}  // namespace

// Both commands share addAction; each differs only in the device function it calls and the text
// printed when it succeeds.
void addServiceCommands(CLI::App& app, CommandRun& selected) {
    addAction(app, selected, "diagnostic", "Print the register's diagnostic report",
              printDiagnostic, "diagnostic report printed");
    addAction(app, selected, "restart", "Restart the register", restartDevice, "restarted");
}

}  // namespace tessel::cli
