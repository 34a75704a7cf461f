// tessel cmd NUMBER [PARAMS]: any command, as the custom command console sends it.

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "cli/context.h"
#include "cli/output.h"
#include "cli/session.h"
#include "records/console_command.h"
#include "util/symbol_names.h"

namespace tessel::cli {

namespace {

struct CmdArguments {
    int number = 0;
    std::string parameters;
    bool lossy = false;
};

// Why the text cannot go out as typed, or nothing.
std::optional<std::string> refusal(const ParamText& parameters) {
    // parameters.refusal() gives the reason the text cannot be sent, or nothing when it can.
    const auto& r = parameters.refusal();
    if (!r) return std::nullopt;
    if (r->reason == FieldTextRefusal::Reason::NotUtf8)
        return "PARAMS: invalid UTF-8 at byte offset " + std::to_string(r->position - 1);
    return "PARAMS: \"" + r->character + "\" at character " + std::to_string(r->position) +
           " is not in the register's code page 1251; --lossy sends it as \"?\"";
}

void warnUnknownNames(Context& context, const std::string& text) {
    // Only warns, and the command is still sent; each unknown name is reported with how it will be
    // sent.
    for (const SymbolName& n : unknownSymbolNames(text)) {
        context.err << "warning: [" << escapedText(n.name) << "] at character " << n.position
                    << " is not a special-symbol name; "
                    << (n.use == SymbolNameUse::sentAsTyped ? "sent as typed, without brackets"
                                                            : "it sends nothing")
                    << '\n';
    }
}

ExitStatus runCmd(Context& context, const CmdArguments& arguments) {
    // The text is converted before connecting, so a refused character ends the run with nothing
    // sent.
    const ParamText parameters = consoleParamText(arguments.parameters, arguments.lossy);
    if (const auto refused = refusal(parameters)) {
        context.err << usageErrorLine(*refused) << '\n';
        return ExitStatus::usageError;
    }
    // Warnings are about the text as typed, not the converted parameters.
    warnUnknownNames(context, arguments.parameters);
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;

    const CommandOutcome outcome =
        runCommand(session.device(), static_cast<std::uint16_t>(arguments.number), parameters);
    return printOutcome(context, outcome, commandText(outcome), commandJson(outcome));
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
    cmd->add_flag("--lossy", arguments->lossy,
                  "Send characters outside code page 1251 as \"?\" instead of refusing them");
    cmd->footer(
        "Writing parameters: every parameter, the last one too, ends with a TAB, typed as\n"
        "[TAB] (or \\t). [LF], [CR] and [NEW LINE] stand for line breaks, [\\1B] for a\n"
        "control character by its hexadecimal code, [1B!08] and the like for printer\n"
        "escapes. Quote the text for the shell.\n"
        "Example: tessel --connect tcp:127.0.0.1:3999 cmd 107 'R[TAB]5[TAB]'");
    cmd->callback([&selected, arguments] {
        selected = [arguments](Context& context) { return runCmd(context, *arguments); };
    });
}

}  // namespace tessel::cli
