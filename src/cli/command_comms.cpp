// tessel comms read|save FILE.json: the register's whole communication page as
// one JSON document, to keep a register's settings and apply them to another.

#include <CLI/CLI.hpp>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include "cli/context.h"
#include "cli/output.h"
#include "cli/output_file.h"
#include "cli/param_save.h"
#include "cli/session.h"
#include "records/settings_document.h"

namespace tessel::cli {

namespace {

struct CommsArguments {
    std::string file;
    bool yes = false;
};

ExitStatus runRead(Context& context, const CommsArguments& a) {
    // The output file is checked before connecting, so an unusable path fails before any register
    // traffic.
    if (const auto status = checkOutputFile(context, a.file)) return *status;
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    const std::vector<TParamStep> steps = commsReadSteps();
    TParamValues values;
    // A failed step stops the run before the file is written, so no partial document is left.
    if (const auto status = readSteps(context, session, steps, values);
        status != ExitStatus::success)
        return status;
    // The values are laid out as a JSON document, indented by two and ending in a newline.
    const std::string document = parameterTexts(steps, values).dump(2) + "\n";
    if (!writeOutputFile(context, a.file, document)) return ExitStatus::usageError;
    // A successful read prints nothing in text mode; with --json it confirms the file.
    if (context.options.json) context.out << oneLineJson({{"ok", true}, {"file", a.file}}) << '\n';
    return ExitStatus::success;
}

// The document's values; every member must be a setting of the page.
std::optional<TParamValues> documentValues(Context& context, const std::string& file) {
    // The whole file is read as bytes and left to settingsDocumentValues to parse.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        context.err << usageErrorLine("cannot read " + file) << '\n';
        return std::nullopt;
    }
    const std::string document{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    TParamValues values;
    // A refusal is returned when a member is not among the page's step IDs or cannot be taken. No
    // values are used then.
    if (const auto refusal = settingsDocumentValues(document, stepIds(commsReadSteps()), values)) {
        context.err << usageErrorLine(file + ": " + *refusal) << '\n';
        return std::nullopt;
    }
    return values;
}

ExitStatus runSave(Context& context, const CommsArguments& a) {
    // The document is checked before connecting, so a bad file sends nothing.
    const auto values = documentValues(context, a.file);
    if (!values) return ExitStatus::usageError;
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    // The save steps depend on the document's Wi-Fi row count. --yes is passed on so the connected
    // link is changed only when asked, together with --repeat's count.
    return saveSteps(context, session, commsSaveSteps(wifiRowCount(*values)), *values, a.yes,
                     context.options.repeatCount);
}

}  // namespace

void addCommsCommand(CLI::App& app, CommandRun& selected) {
    auto a = std::make_shared<CommsArguments>();
    auto* comms = app.add_subcommand("comms", "Keep or apply the communication settings");
    comms->require_subcommand(1);
    comms->footer("Example: tessel --connect tcp:127.0.0.1:3999 comms read register.json");
    auto* read = comms->add_subcommand("read", "Read every communication setting to a JSON file");
    read->add_option("FILE", a->file, "JSON file")->required();
    read->footer("Example: tessel --connect tcp:127.0.0.1:3999 comms read register.json");
    read->callback(
        [&selected, a] { selected = [a](Context& context) { return runRead(context, *a); }; });
    auto* save = comms->add_subcommand("save", "Write the settings of a JSON file");
    save->add_option("FILE", a->file, "JSON file")->required();
    save->add_flag("--yes", a->yes, "Also change the link the tool is connected over");
    save->footer("Example: tessel --connect tcp:127.0.0.1:3999 comms save register.json");
    save->callback(
        [&selected, a] { selected = [a](Context& context) { return runSave(context, *a); }; });
}

}  // namespace tessel::cli
