// tessel info: the register's identification and its model.

#include <CLI/CLI.hpp>
#include <array>
#include <ostream>
#include <utility>

#include "cli/context.h"
#include "cli/output.h"
#include "cli/session.h"
#include "records/ecr_model.h"

namespace tessel::cli {

namespace {

using I90Field = const std::string& (TI90::*)() const;

// The identification record's fields by their published names, in record order.
constexpr std::array<std::pair<const char*, I90Field>, 18> kI90Fields{{
    {"SerialNumber", &TI90::SerialNumber},
    {"shDTP", &TI90::shDTP},
    {"shIBV", &TI90::shIBV},
    {"shOMV", &TI90::shOMV},
    {"shOBV", &TI90::shOBV},
    {"shBLV", &TI90::shBLV},
    {"FirmwareTime", &TI90::FirmwareTime},
    {"DeviceName", &TI90::DeviceName},
    {"SoftwareSwitches", &TI90::SoftwareSwitches},
    {"shNNNNNN", &TI90::shNNNNNN},
    {"FiscalMemoryNumber", &TI90::FiscalMemoryNumber},
    {"FirmwareDate", &TI90::FirmwareDate},
    {"FirmwareRevision", &TI90::FirmwareRevision},
    {"shCCC", &TI90::shCCC},
    {"shDD", &TI90::shDD},
    {"CheckSum", &TI90::CheckSum},
    {"shSN", &TI90::shSN},
    {"shHV", &TI90::shHV},
}};

// Returns the connect status unchanged when connecting fails; otherwise it always returns success,
// printing either one JSON line or one "name: value" line per field followed by the model line.
ExitStatus runInfo(Context& context) {
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;

    // A reference into the session's device, so it is only read while `session` is still in scope,
    // which this function keeps.
    const TI90& i90 = session.device().dd().i90();
    const EcrModel ecrModel = connectedEcrModel(session.device());
    const std::string model(ecrModelName(ecrModel));
    if (context.options.json) {
        nlohmann::ordered_json json;
        json["connection"] = session.connectionText();
        json["model"] = model;
        json["ecrModel"] = ecrModelNumber(ecrModel);
        auto& record = json["identification"] = nlohmann::ordered_json::object();
        // Each entry's member pointer is called on the record, and ordered_json keeps insertion
        // order, so the JSON keys come out in kI90Fields order, from SerialNumber to shHV.
        for (const auto& [name, field] : kI90Fields) record[name] = (i90.*field)();
        context.out << oneLineJson(json) << '\n';
    } else {
        // The text form passes every value through escapedText and writes the model only after the
        // eighteen identification lines.
        for (const auto& [name, field] : kI90Fields)
            context.out << name << ": " << escapedText((i90.*field)()) << '\n';
        context.out << "model: " << model << '\n';
    }
    return ExitStatus::success;
}

}  // namespace

// `selected` is captured by reference, so the CommandRun passed in must outlive argument parsing;
// the callback only stores runInfo and does not run it.
void addInfoCommand(CLI::App& app, CommandRun& selected) {
    app.add_subcommand("info", "Show the register's identification record and its model")
        ->footer("Example: tessel --connect tcp:127.0.0.1:3999 info")
        ->callback([&selected] { selected = runInfo; });
}

}  // namespace tessel::cli
