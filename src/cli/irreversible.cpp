/*
 * Guards shared by irreversible commands: refuseSerialNumber checks the serial text and its
 * confirmation before any connection, and announce reads the register's fiscal state after
 * connecting and prints what is about to be done.
 */
#include "cli/irreversible.h"

#include <ostream>

#include "cli/output.h"
#include "records/fiscalization.h"

namespace tessel::cli {

std::optional<ExitStatus> refuseSerialNumber(Context& context, const std::string& serial,
                                             const std::optional<std::string>& confirm) {
    // The checks stop at the first refusal: the field's own text, then its full length, then the
    // repeat given with --confirm.
    std::optional<std::string> refusal = fiscalFieldRefusal("SERIAL", serial, kSerialNumberLength);
    if (!refusal && !serialNumberComplete(serial))
        refusal = "SERIAL must hold " + std::to_string(kSerialNumberLength) + " characters";
    if (!refusal && confirm != serial)
        refusal = "this cannot be undone: repeat the serial number with --confirm " + serial;
    if (!refusal) return std::nullopt;
    context.err << usageErrorLine(*refusal) << '\n';
    return ExitStatus::usageError;
}

std::optional<ExitStatus> announce(Context& context, Session& session, const std::string& action) {
    const TFiscalState state = readFiscalState(session.device());
    if (state.failed) {
        context.err << errorLine(state.outcome.code, state.outcome.message, state.outcome.detail)
                    << '\n';
        const ExitStatus status = commandExitStatus(state.outcome);
        // A failed read whose outcome would count as success is still returned as deviceError, so
        // the run always stops.
        return status == ExitStatus::success ? ExitStatus::deviceError : status;
    }
    (context.options.json ? context.err : context.out)
        << "About to " << action << " on "
        << escapedText(registerStandingText(session.device().dd().i90().shNNNNNN(), state))
        << ".\n";
    return std::nullopt;
}

}  // namespace tessel::cli
