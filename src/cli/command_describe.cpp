// tessel describe [NAME|NUMBER]: the described commands and their parameters.

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>
#include <sstream>

#include "cli/context.h"
#include "cli/output.h"
#include "records/described_commands.h"
#include "records/device_module.h"

namespace tessel::cli {

namespace {

nlohmann::ordered_json parametersJson(const TIOParameters& params) {
    auto list = nlohmann::ordered_json::array();
    for (const TIOItem& item : params) {
        // Each parameter is described by its name, type name, rules and value.
        list.push_back({{"name", item.Name},
                        {"type", parameterTypeName(item.Properties.ValueType)},
                        {"rules", parameterRules(item)},
                        {"value", item.Value}});
    }
    return list;
}

void printText(std::ostream& out, const TCommandsItem& item) {
    // The first line shows the third name, then the number, variant and version, then the other
    // two names.
    out << item.HumanName3() << " (command " << item.Value() << ", variant " << item.Variant()
        << ", version " << item.Version() << "; also " << item.HumanName() << ", "
        << item.HumanName2() << ")\n";
    for (const auto& [direction, params] :
         {std::pair{"in ", &item.iParams()}, std::pair{"out", &item.oParams()}}) {
        for (const TIOItem& p : *params) {
            out << "  " << direction << ' ' << p.Name << ": " << parameterRules(p);
            // A value is shown only when it is not empty, escaped so control characters stay
            // readable.
            if (!p.Value.empty()) out << " = " << escapedText(p.Value);
            out << '\n';
        }
    }
}

bool matches(const TCommandsItem& item, const std::string& filter) {
    // An empty filter matches every command.
    if (filter.empty()) return true;
    // All digits and at most nine of them is read as a number, which also keeps std::stoi from
    // overflowing. "107" compares with Value() 107; anything else must equal one of the three
    // names.
    if (filter.find_first_not_of("0123456789") == std::string::npos && filter.size() < 10) {
        return item.Value() == std::stoi(filter);
    }
    return item.HumanName() == filter || item.HumanName2() == filter || item.HumanName3() == filter;
}

ExitStatus runDescribe(Context& context, const std::string& filter) {
    // Builds the command table locally, so no register or connection is needed.
    DeviceModule module;
    add_DescribedCommands(module.fDevice);
    const TCustomCommands& cmds = module.fDevice.dd().cmds();
    auto list = nlohmann::ordered_json::array();
    std::string text;
    std::ostringstream out;
    for (int i = 0; i < cmds.Count(); ++i) {
        const TCommandsItem& item = cmds.GetItem(i);
        if (!matches(item, filter)) continue;
        printText(out, item);
        list.push_back({{"names", {item.HumanName(), item.HumanName2(), item.HumanName3()}},
                        {"group", item.GroupName()},
                        {"number", item.Value()},
                        {"variant", item.Variant()},
                        {"version", item.Version()},
                        {"inputs", parametersJson(item.iParams())},
                        {"outputs", parametersJson(item.oParams())}});
    }
    // No match is a usage error; with an empty filter this happens only when no command is
    // described.
    if (list.empty()) {
        context.err << usageErrorLine("no described command is named or numbered " + filter)
                    << '\n';
        return ExitStatus::usageError;
    }
    // Prints the JSON list or the text collected in out, never both.
    context.out << (context.options.json ? oneLineJson({{"commands", list}}) + "\n" : out.str());
    return ExitStatus::success;
}

}  // namespace

void addDescribeCommand(CLI::App& app, CommandRun& selected) {
    auto filter = std::make_shared<std::string>();
    auto* describe = app.add_subcommand(
        "describe", "List the described commands with their parameters (no register needed)");
    describe->add_option("NAME|NUMBER", *filter, "Only the command with this name or number");
    describe->footer("Example: tessel describe Set_EcrLogNumber");
    describe->callback([&selected, filter] {
        selected = [filter](Context& context) { return runDescribe(context, *filter); };
    });
}

}  // namespace tessel::cli
