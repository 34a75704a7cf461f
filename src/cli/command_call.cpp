// tessel call NAME key=value...: a described command with checked, typed
// parameters; prints its named outputs.

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "cli/context.h"
#include "cli/output.h"
#include "cli/session.h"
#include "records/described_commands.h"

namespace tessel::cli {

namespace {

struct CallArguments {
    std::string name;
    std::vector<std::string> assignments;
};

// Sets the inputs; the text of the first refusal, or nothing.
std::optional<std::string> assignInputs(TCommandsItem& command,
                                        const std::vector<std::string>& assignments) {
    for (const std::string& assignment : assignments) {
        // The text splits at the first '=', so a=b=c sets input a to "b=c"; text without '=' is
        // refused.
        const auto equals = assignment.find('=');
        if (equals == std::string::npos) return "expected key=value, got " + assignment;
        const std::string_view text(assignment);
        if (auto refusal =
                assignDescribedInput(command, text.substr(0, equals), text.substr(equals + 1)))
            return refusal;
    }
    return std::nullopt;
}

std::string outputsText(const CommandOutcome& outcome, const TIOParameters& outputs) {
    // The first line is "code: message", followed by one "name: value" line per output with the
    // value escaped.
    std::string text = std::to_string(outcome.code) + ": " + outcome.message + "\n";
    for (const TIOItem& item : outputs) text += item.Name + ": " + escapedText(item.Value) + "\n";
    return text;
}

std::string outputsJson(const CommandOutcome& outcome, const TIOParameters& outputs) {
    nlohmann::ordered_json named = nlohmann::ordered_json::object();
    // JSON values are raw, not escaped, and keyed by name, so of two outputs with one name only
    // the last is kept.
    for (const TIOItem& item : outputs) named[item.Name] = item.Value;
    return oneLineJson({{"ok", outcome.succeeded()},
                        {"code", outcome.code},
                        {"message", outcome.message},
                        {"outputs", named}});
}

ExitStatus runCall(Context& context, const CallArguments& arguments) {
    Session session(context);
    TFiscalDevice& device = session.device();
    // Afresh: a batch line before may have filled in the inputs.
    device.dd().cmds().Clear();
    // The described commands are re-added after the clear, so find sees fresh inputs.
    add_DescribedCommands(device);
    TCommandsItem* command = device.find(arguments.name);
    // An unknown name is a usage error and is caught before any connection.
    if (!command) {
        context.err << usageErrorLine(arguments.name +
                                      " is not described; 'tessel describe' lists the commands")
                    << '\n';
        return ExitStatus::usageError;
    }
    if (const auto refusal = assignInputs(*command, arguments.assignments)) {
        context.err << usageErrorLine(*refusal) << '\n';
        return ExitStatus::usageError;
    }
    // Checked before connecting: a refused value never reaches the register.
    if (!command->Prepare()) {
        // Prepare's reason is read from the session's last error code and message.
        context.err << errorLine(session.lastErrorCode(), session.lastErrorMessage()) << '\n';
        return ExitStatus::usageError;
    }
    if (const auto status = session.connect(); status != ExitStatus::success) return status;

    const CommandOutcome outcome = runDescribed(device, *command);
    // printOutcome chooses the text or the JSON form by mode and decides the exit status.
    return printOutcome(context, outcome, outputsText(outcome, command->oParams()),
                        outputsJson(outcome, command->oParams()));
}

}  // namespace

void addCallCommand(CLI::App& app, CommandRun& selected) {
    auto arguments = std::make_shared<CallArguments>();
    auto* call = app.add_subcommand(
        "call", "Run a described command with checked parameters and print its outputs");
    call->add_option("NAME", arguments->name, "Any of the command's names (see 'describe')")
        ->required();
    call->add_option("key=value", arguments->assignments, "Input parameters by name");
    call->footer("Example: tessel --connect tcp:127.0.0.1:3999 call Get_PrintColumns");
    call->callback([&selected, arguments] {
        selected = [arguments](Context& context) { return runCall(context, *arguments); };
    });
}

}  // namespace tessel::cli
