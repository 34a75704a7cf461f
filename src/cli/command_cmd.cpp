// tessel cmd NUMBER [PARAMS]: any command, as the custom command console sends it.

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "cli/context.h"
#include "cli/output.h"
#include "cli/session.h"
#include "util/utf8.h"

namespace tessel::cli {

namespace {

struct CmdArguments {
    int number = 0;
    std::string parameters;
};

ExitStatus runCmd(Context& context, const CmdArguments& arguments) {
    // A byte the register's code page cannot stand for would go out as "?".
    if (const auto bad = firstInvalidUtf8(arguments.parameters)) {
        context.err << usageErrorLine("PARAMS: invalid UTF-8 at byte offset " +
                                      std::to_string(*bad))
                    << '\n';
        return ExitStatus::usageError;
    }
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;

    const CommandOutcome outcome =
        runCommand(session.device(), static_cast<std::uint16_t>(arguments.number),
                   TFDMisc::prepare_InputForSpecialSymbols(arguments.parameters));
    context.out << (context.options.json ? commandJson(outcome) + "\n" : commandText(outcome));
    const ExitStatus status = commandExitStatus(outcome);
    if (status != ExitStatus::success)
        context.err << errorLine(outcome.code, outcome.message, outcome.detail) << '\n';
    return status;
}

}  // namespace

void addCmdCommand(CLI::App& app, CommandRun& selected) {
    auto arguments = std::make_shared<CmdArguments>();
    auto* cmd = app.add_subcommand(
        "cmd", "Send any command; bracketed names such as [TAB] become their characters");
    cmd->add_option("NUMBER", arguments->number, "Command number")
        ->required()
        ->check(CLI::Range(0, 65535));
    cmd->add_option("PARAMS", arguments->parameters,
                    "Parameter text; end every parameter with [TAB]");
    cmd->callback([&selected, arguments] {
        selected = [arguments](Context& context) { return runCmd(context, *arguments); };
    });
}

}  // namespace tessel::cli
