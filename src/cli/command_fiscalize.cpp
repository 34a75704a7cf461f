// tessel fiscalize --serial SERIAL [--pin -] --confirm SERIAL: turns the
// register into fiscal operation for good. The PIN comes from standard input
// (or is typed without echo), so it stays out of the shell's history and the
// process list.

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/command_end.h"
#include "cli/context.h"
#include "cli/irreversible.h"
#include "cli/output.h"
#include "cli/secret_input.h"
#include "cli/session.h"
#include "records/fiscalization.h"

namespace tessel::cli {

namespace {

struct FiscalizeArguments {
    std::string serial;
    // "-" or absent: read from standard input; anything else is the PIN itself.
    std::optional<std::string> pin;
    std::optional<std::string> confirm;
};

std::optional<std::string> givenPin(const FiscalizeArguments& a, std::ostream& err) {
    if (a.pin && *a.pin != "-") return a.pin;
    return readSecretLine("PIN of the secure element: ", err);
}

ExitStatus runFiscalize(Context& context, const FiscalizeArguments& a) {
    if (const auto refused = refuseSerialNumber(context, a.serial, a.confirm)) return *refused;
    // A batch's check leaves standard input for the run.
    if (context.checkOnly && (!a.pin || *a.pin == "-")) return ExitStatus::success;
    const std::optional<std::string> pin = givenPin(a, context.err);
    if (!pin) {
        context.err << usageErrorLine("no PIN on standard input") << '\n';
        return ExitStatus::usageError;
    }
    if (const auto refusal =
            fiscalFieldRefusal("PIN", *pin, kSamPinLength, FieldEncoding::Secret)) {
        context.err << usageErrorLine(*refusal) << '\n';
        return ExitStatus::usageError;
    }
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    if (const auto status = announce(context, session, "fiscalize with serial number " + a.serial))
        return *status;
    return finishWith(context, fiscalize(session.device(), a.serial, *pin), "fiscalized",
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
    fiscalize
        ->add_option("--pin", a->pin,
                     "The PIN of the register's secure element (SAM); - or none: read from "
                     "standard input, typed without echo at a terminal")
        ->type_name("PIN|-");
    fiscalize->add_option("--confirm", a->confirm, "The same serial number again")
        ->type_name("SERIAL");
    fiscalize->footer(
        "Example: tessel --connect tcp:127.0.0.1:3999 fiscalize --serial AB1234 --pin - "
        "--confirm AB1234 < pin.txt");
    fiscalize->callback(
        [&selected, a] { selected = [a](Context& context) { return runFiscalize(context, *a); }; });
}

}  // namespace tessel::cli
