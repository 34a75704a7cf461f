// tessel fiscalize --serial SERIAL --pin PIN --confirm SERIAL: turns the
// register into fiscal operation for good.

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/command_end.h"
#include "cli/context.h"
#include "cli/irreversible.h"
#include "cli/output.h"
#include "cli/session.h"
#include "records/fiscalization.h"

namespace tessel::cli {

namespace {

struct FiscalizeArguments {
    std::string serial;
    std::string pin;
    std::optional<std::string> confirm;
};

ExitStatus runFiscalize(Context& context, const FiscalizeArguments& a) {
    if (const auto refusal = fiscalFieldRefusal("PIN", a.pin, kSamPinLength)) {
        context.err << usageErrorLine(*refusal) << '\n';
        return ExitStatus::usageError;
    }
    if (const auto refused = refuseSerialNumber(context, a.serial, a.confirm)) return *refused;
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    if (const auto status = announce(context, session, "fiscalize with serial number " + a.serial))
        return *status;
    return finishWith(context, fiscalize(session.device(), a.serial, a.pin), "fiscalized",
                      {{"serial", a.serial}});
}

}  // namespace

void addFiscalizeCommand(CLI::App& app, CommandRun& selected) {
    auto a = std::make_shared<FiscalizeArguments>();
    auto* fiscalize =
        app.add_subcommand("fiscalize", "Fiscalize the register; this cannot be undone");
    fiscalize->add_option("--serial", a->serial, "The register's serial number")
        ->type_name("SERIAL")
        ->required();
    fiscalize->add_option("--pin", a->pin, "The PIN of the register's secure element (SAM)")
        ->type_name("PIN")
        ->required();
    fiscalize->add_option("--confirm", a->confirm, "The same serial number again")
        ->type_name("SERIAL");
    fiscalize->footer(
        "Example: tessel --connect tcp:127.0.0.1:3999 fiscalize --serial AB1234 --pin 1234 "
        "--confirm AB1234");
    fiscalize->callback(
        [&selected, a] { selected = [a](Context& context) { return runFiscalize(context, *a); }; });
}

}  // namespace tessel::cli
