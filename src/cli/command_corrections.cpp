// tessel corrections read|set: the surcharge and discount keys, as the
// "Discounts and surcharges" page shows and saves them.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <ostream>

#include "cli/context.h"
#include "cli/output.h"
#include "cli/param_save.h"
#include "cli/session.h"

namespace tessel::cli {

namespace {

// Only check-box settings count as flags; every other setting is entered as text.
bool isFlag(const TParamDescription& p) {
    return p.control == TParamControl::check;
}

// As the page shows it: a flag as 1 or 0, an amount in decimals.
std::string shownText(const TParamDescription& p, const TControlValue& value) {
    // A flag is shown as 1 or 0; any other setting shows its text unchanged.
    return isFlag(p) ? (value.checked ? "1" : "0") : value.text;
}

ExitStatus runRead(Context& context) {
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    TParamValues values;
    if (const auto status = readSteps(context, session, correctionsSteps(), values);
        status != ExitStatus::success)
        return status;
    nlohmann::ordered_json shown = nlohmann::ordered_json::object();
    // Settings are listed in the page's step order, each under its step ID.
    for (const std::string& id : stepIds(correctionsSteps()))
        shown[id] = shownText(*findParam(id), values.at(id));
    printSettings(context, "corrections", shown);
    return ExitStatus::success;
}

ExitStatus runSet(Context& context, const std::vector<std::string>& assignments) {
    const std::vector<std::string> ids = stepIds(correctionsSteps());
    TParamValues values;
    for (const std::string& assignment : assignments) {
        // Without '=', name is the whole assignment and the check below refuses it.
        const std::size_t equals = assignment.find('=');
        const std::string name = assignment.substr(0, equals);
        // Names are matched through findParam, so a name counts when it leads to the same
        // description as one of the page's IDs.
        const auto id = std::find_if(ids.begin(), ids.end(), [&](const std::string& each) {
            return findParam(each) == findParam(name);
        });
        if (equals == std::string::npos || id == ids.end()) {
            context.err << usageErrorLine("not a surcharge or discount setting: " + assignment)
                        << '\n';
            return ExitStatus::usageError;
        }
        const std::string text = assignment.substr(equals + 1);
        const TParamDescription& p = *findParam(*id);
        // A flag takes only "0" or "1"; amounts are checked later by malformedEntry.
        if (isFlag(p) && text != "0" && text != "1") {
            context.err << usageErrorLine(*id + " is 0 or 1: " + text) << '\n';
            return ExitStatus::usageError;
        }
        // A repeated name keeps its last value. The stored ID is the page's own, whatever spelling
        // was typed.
        values[*id] = {text == "1", -1, text};
    }
    // Steps follow the page's order, not the command line's, and only named settings are written.
    std::vector<TParamStep> steps;
    for (const std::string& id : ids)
        if (values.contains(id)) steps.push_back({id});
    // Malformed values are refused before connecting.
    if (const auto refusal = malformedEntry(stepIds(steps), values)) {
        context.err << usageErrorLine(*refusal) << '\n';
        return ExitStatus::usageError;
    }
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    // Never changes the connected link (false) and sends each step once.
    return saveSteps(context, session, steps, values, false, 1);
}

}  // namespace

void addCorrectionsCommand(CLI::App& app, CommandRun& selected) {
    auto assignments = std::make_shared<std::vector<std::string>>();
    auto* corrections =
        app.add_subcommand("corrections", "Read or set the surcharge and discount keys");
    corrections->require_subcommand(1);
    corrections->footer("Example: tessel --connect tcp:127.0.0.1:3999 corrections read");
    auto* read = corrections->add_subcommand("read", "Show the keys' settings");
    read->footer("Example: tessel --connect tcp:127.0.0.1:3999 corrections read");
    read->callback([&selected] { selected = [](Context& context) { return runRead(context); }; });
    auto* set = corrections->add_subcommand(
        "set",
        "Write settings by name: KeyNDB_forbidden and KeyOTS_forbidden 0 or 1, "
        "KeyNDB_value, KeyNDB_percentage, KeyOTS_value, KeyOTS_percentage in decimals");
    set->add_option("NAME=VALUE", *assignments, "Setting and value")->required();
    set->footer(
        "Example: tessel --connect tcp:127.0.0.1:3999 corrections set KeyOTS_forbidden=0 "
        "KeyOTS_percentage=10");
    set->callback([&selected, assignments] {
        selected = [assignments](Context& context) { return runSet(context, *assignments); };
    });
}

}  // namespace tessel::cli
