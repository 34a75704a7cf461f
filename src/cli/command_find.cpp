// tessel find: probes the serial ports of this computer, and the ports and
// TCP addresses named, for registers, and says why each line without one
// failed.

#include <CLI/CLI.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "cli/connection_source.h"
#include "cli/context.h"
#include "cli/output.h"
#include "cli/progress.h"
#include "records/register_search.h"
#include "util/com_ports_usage.h"

namespace tessel::cli {

namespace {

// ports and tcp are added to the probe plan. givenOnly leaves out this computer's own serial
// ports.
struct FindArguments {
    std::vector<std::string> ports;
    std::vector<std::string> tcp;
    bool givenOnly = false;
};

// The speed of the connection in use (option, environment or settings
// file), tried first; none when there is no serial one.
std::optional<int> lastUsedSpeed(Context& context) {
    // TESSEL_CONNECT is offered to chooseConnection beside --connect, which picks the connection
    // in use.
    const char* environment = std::getenv("TESSEL_CONNECT");
    const auto chosen =
        chooseConnection({context.options.connect,
                          environment ? std::optional<std::string>(environment) : std::nullopt});
    // No connection chosen, or a connection that is not serial, gives no speed to try first.
    if (!chosen.spec || chosen.spec->kind != ConnectionSpec::Kind::serial) return std::nullopt;
    return chosen.spec->baudRate;
}

std::string fiscalText(bool fiscalized) {
    return fiscalized ? "fiscalized" : "not fiscalized";
}

void printText(Context& context, const TRegisterSearchOutcome& outcome) {
    // Found registers go to stdout, one line each; failed lines, "none found" and "stopped" go to
    // stderr.
    for (const TFoundRegister& r : outcome.registers) {
        context.out << formatConnectionText(r.connection) << "  protocol "
                    << protocolNumber(r.protocol) << "  model \"" << escapedText(r.model)
                    << "\"  serial \"" << escapedText(r.serial) << "\"  "
                    << fiscalText(r.fiscalized) << '\n';
    }
    for (const TTriedLine& line : outcome.tried) {
        if (!line.found) context.err << line.target << ": " << line.reason << '\n';
    }
    if (outcome.registers.empty()) context.err << "no register found\n";
    if (outcome.stopped) context.err << "stopped before every port was tried\n";
}

// ok is passed in so it matches the exit status. Protocol Type1 is written as 1 and any other as
// 2, and a reason appears only for lines without a register.
void printJson(Context& context, const TRegisterSearchOutcome& outcome, bool ok) {
    nlohmann::ordered_json json;
    json["ok"] = ok;
    json["registers"] = nlohmann::ordered_json::array();
    for (const TFoundRegister& r : outcome.registers) {
        json["registers"].push_back(
            {{"connect", formatConnectionText(r.connection)},
             {"protocol", r.protocol == TPacketFormat::protocol_Type1 ? 1 : 2},
             {"model", r.model},
             {"serial", r.serial},
             {"fiscalized", r.fiscalized}});
    }
    json["ports"] = nlohmann::ordered_json::array();
    for (const TTriedLine& line : outcome.tried) {
        nlohmann::ordered_json tried{{"port", line.target}, {"found", line.found}};
        if (!line.found) tried["reason"] = line.reason;
        json["ports"].push_back(tried);
    }
    json["stopped"] = outcome.stopped;
    context.out << oneLineJson(json) << '\n';
}

ExitStatus runFind(Context& context, const FindArguments& a) {
    std::vector<std::string> found;
    // Without --given-only this computer's serial ports are listed first and joined with the named
    // ones.
    if (!a.givenOnly) TComPortsUsage().fill_List(found);
    const TSearchPlanResult planned =
        planRegisterSearch(found, a.ports, a.tcp, lastUsedSpeed(context));
    // A plan that cannot be built ends the run as a usage error before anything is probed.
    if (!planned.plan) {
        context.err << usageErrorLine(planned.error) << '\n';
        return ExitStatus::usageError;
    }
    TRegisterSearchOutcome outcome;
    {
        // The braces end the observer before the results are printed.
        TCliObserver observer(context.err, "probing");
        outcome = runRegisterSearch(*planned.plan, observer);
    }
    // A stop leaves the search undone: as a transfer stopped half-way.
    const ExitStatus status = outcome.stopped             ? ExitStatus::deviceError
                              : outcome.registers.empty() ? ExitStatus::connectionError
                                                          : ExitStatus::success;
    // --json writes one object to stdout; text splits the results between stdout and stderr.
    if (context.options.json) {
        printJson(context, outcome, status == ExitStatus::success);
    } else {
        printText(context, outcome);
    }
    return status;
}

}  // namespace

void addFindCommand(CLI::App& app, CommandRun& selected) {
    auto arguments = std::make_shared<FindArguments>();
    CLI::App* find = app.add_subcommand(
        "find",
        "Probe the serial ports at every speed in both frame variants, and the TCP addresses "
        "named, for registers; say why each port without one failed");
    // Each --port and --tcp may be repeated, and every value is added to the list.
    find->add_option("--port", arguments->ports, "also probe this device path (repeatable)");
    find->add_option("--tcp", arguments->tcp, "also probe HOST:PORT (repeatable)");
    find->add_flag("--given-only", arguments->givenOnly,
                   "probe only what --port and --tcp name, not the ports of this computer");
    find->footer("Example: tessel find --port /dev/ttyUSB0 --tcp 127.0.0.1:3999");
    find->callback([&selected, arguments] {
        selected = [arguments](Context& context) { return runFind(context, *arguments); };
    });
}

}  // namespace tessel::cli
