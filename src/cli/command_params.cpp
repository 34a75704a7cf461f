// tessel params read|set: the register's named parameters, through the same
// table and steps the parameters and communication pages use.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <ostream>

#include "cli/context.h"
#include "cli/output.h"
#include "cli/param_save.h"
#include "cli/session.h"
#include "records/ecr_model.h"

namespace tessel::cli {

namespace {

// Filled by CLI11 while parsing and read later by runSet; assignments keep each NAME=VALUE text
// exactly as typed, and yes is handed to saveSteps.
struct ParamsArguments {
    std::vector<std::string> assignments;
    bool yes = false;
};

// Needs a connected session: the model's look decides whether the paper-size parameter is part of
// the read and save tables.
bool withPaperSize(Session& session) {
    return ecrModelLook(connectedEcrModel(session.device())).withPaperSize;
}

// Connects, reads this model's read steps into values and prints them under "parameters"; a failed
// connect or read returns its status before anything is printed.
ExitStatus runRead(Context& context) {
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    const std::vector<TParamStep> steps = paramsReadSteps(withPaperSize(session));
    TParamValues values;
    if (const auto status = readSteps(context, session, steps, values);
        status != ExitStatus::success)
        return status;
    printSettings(context, "parameters", parameterTexts(steps, values));
    return ExitStatus::success;
}

// Every parameter both pages write, in the order the register takes them.
std::vector<TParamStep> everySaveStep(bool paperSize) {
    // The parameters page's steps come first and the communication page's WiFi rows follow, each
    // moved out of the temporary vector in table order.
    std::vector<TParamStep> steps = paramsSaveSteps(paperSize);
    for (TParamStep& step : commsSaveSteps(kWifiRows)) steps.push_back(std::move(step));
    return steps;
}

// Every assignment is checked before connecting, so one bad entry stops the run before any link is
// opened.
ExitStatus runSet(Context& context, const ParamsArguments& a) {
    TParamValues values;
    for (const std::string& assignment : a.assignments) {
        // The name ends at the first '=', so the value may hold more: "A=b=c" gives name A and
        // value "b=c".
        const std::size_t equals = assignment.find('=');
        const TParamDescription* p =
            equals == std::string::npos ? nullptr : findParam(assignment.substr(0, equals));
        // No '=', a name findParam does not know, or a read-only parameter are all refused, and
        // the whole assignment is quoted.
        if (!p || p->control == TParamControl::readOnly) {
            context.err << usageErrorLine("not a parameter to set: " + assignment) << '\n';
            return ExitStatus::usageError;
        }
        const std::string text = assignment.substr(equals + 1);
        // A value the control cannot hold would be saved as something else.
        const auto value = enteredControlValue(*p, text);
        // For every control other than edit, the parsed value turned back into text must give
        // exactly the entered text, so a text the control would read as another entry is refused.
        if (!value || (p->control != TParamControl::edit && parameterText(*p, *value) != text)) {
            context.err << usageErrorLine("not a value of " + p->id + ": " + text) << '\n';
            return ExitStatus::usageError;
        }
        // A name given twice keeps its last value.
        values[p->id] = *value;
    }
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    // Automatic summer time ends with DaylightSavingMinutes; only what was given is written.
    std::vector<TParamStep> steps;
    // The steps keep the register's order from the tables, not the command line's order, and each
    // one given is written with TStepRule::always whatever rule the table has.
    for (TParamStep& step : everySaveStep(withPaperSize(session)))
        if (values.contains(step.id)) steps.push_back({step.id, TStepRule::always});
    // A known name that this model's tables lack, such as one that only exists with paper size, is
    // refused before anything is written.
    for (const auto& [id, value] : values) {
        if (std::none_of(steps.begin(), steps.end(),
                         [&](const TParamStep& s) { return s.id == id; })) {
            context.err << usageErrorLine(id + " is not set on this model") << '\n';
            return ExitStatus::usageError;
        }
    }
    // saveSteps gets only the chosen steps and the parsed values; a.yes goes with them.
    return saveSteps(context, session, steps, values, a.yes, kParamsSaveRepeatCount);
}

}  // namespace

// The arguments live in a shared_ptr held by the set callback, so they outlive this function; the
// callbacks only store a run in selected, which must outlive parsing because it is captured by
// reference.
void addParamsCommand(CLI::App& app, CommandRun& selected) {
    auto a = std::make_shared<ParamsArguments>();
    auto* params = app.add_subcommand("params", "Read or set the register's named parameters");
    // Exactly one of read or set has to follow params.
    params->require_subcommand(1);
    params->footer("Example: tessel --connect tcp:127.0.0.1:3999 params set EcrLogNumber=42");
    auto* read = params->add_subcommand("read", "Read the operating parameters");
    read->footer("Example: tessel --connect tcp:127.0.0.1:3999 params read");
    read->callback([&selected] { selected = [](Context& context) { return runRead(context); }; });
    auto* set = params->add_subcommand("set", "Write parameters by name, e.g. LAN_IP=192.168.1.50");
    set->add_option("NAME=VALUE", a->assignments, "Parameter and value")->required();
    set->add_flag("--yes", a->yes, "Also change the link the tool is connected over");
    set->footer("Example: tessel --connect tcp:127.0.0.1:3999 params set EcrLogNumber=42");
    set->callback(
        [&selected, a] { selected = [a](Context& context) { return runSet(context, *a); }; });
}

}  // namespace tessel::cli
