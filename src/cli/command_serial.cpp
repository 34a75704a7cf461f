// tessel serial set SERIAL --confirm SERIAL: the register's serial number,
// written once for good.

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>

#include "cli/command_end.h"
#include "cli/context.h"
#include "cli/irreversible.h"
#include "cli/session.h"
#include "records/fiscalization.h"

namespace tessel::cli {

namespace {

// confirm is optional: a missing --confirm never equals the serial, so refuseSerialNumber refuses
// it.
struct SerialArguments {
    std::string serial;
    std::optional<std::string> confirm;
};

// The order matters: the serial text is checked before connecting, the register's present state is
// announced before anything is written, and only then does setSerialNumber run, with finishWith
// adding the serial to the JSON result.
ExitStatus runSerialSet(Context& context, const SerialArguments& a) {
    if (const auto refused = refuseSerialNumber(context, a.serial, a.confirm)) return *refused;
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    if (const auto status = announce(context, session, "set the serial number " + a.serial))
        return *status;
    return finishWith(context, setSerialNumber(session.device(), a.serial),
                      "serial number " + a.serial + " set", {{"serial", a.serial}});
}

}  // namespace

// The shared_ptr keeps the parsed arguments alive inside the callback until the run.
void addSerialCommand(CLI::App& app, CommandRun& selected) {
    auto a = std::make_shared<SerialArguments>();
    auto* serial = app.add_subcommand("serial", "The register's serial number");
    serial->require_subcommand(1);
    serial->footer(
        "Example: tessel --connect tcp:127.0.0.1:3999 serial set AB1234 --confirm AB1234");
    auto* set =
        serial->add_subcommand("set", "Write the serial number; it cannot be changed again");
    set->add_option("SERIAL", a->serial, "Six characters")->required();
    // Not marked required, so a missing --confirm reaches refuseSerialNumber and gets its hint to
    // repeat the serial, rather than CLI11's error.
    set->add_option("--confirm", a->confirm, "The same serial number again")->type_name("SERIAL");
    set->footer("Example: tessel --connect tcp:127.0.0.1:3999 serial set AB1234 --confirm AB1234");
    set->callback(
        [&selected, a] { selected = [a](Context& context) { return runSerialSet(context, *a); }; });
}

}  // namespace tessel::cli
