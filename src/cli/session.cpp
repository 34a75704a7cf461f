/*
 * Opens and configures the register connection for one run or for the lines of a batch. A Session
 * owns its SharedConnection or uses the one in the context, so a batch's lines share the device
 * module and its ready state. connect reuses an active, identified connection after applying the
 * run options again. Otherwise it chooses the connection from the options and TESSEL_CONNECT,
 * opens it and identifies the register. Failures are written by reportFailure from the module's
 * error container.
 */
#include "cli/session.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ostream>

#include "cli/connection_source.h"
#include "cli/output.h"
#include "cli/run_deadline.h"
#include "cli/trace.h"
#include "errors/error_codes.h"

namespace tessel::cli {

namespace {

std::optional<std::string> environmentConnection() {
    // An unset variable gives nothing; a set but empty one gives an empty string.
    const char* text = std::getenv("TESSEL_CONNECT");
    return text ? std::optional<std::string>(text) : std::nullopt;
}

}  // namespace

// Member order puts fOwn before fConnection, so fConnection can bind to it. With a shared
// connection fOwn stays null.
Session::Session(Context& context)
    : fContext(context),
      fOwn(context.shared ? nullptr : std::make_unique<SharedConnection>()),
      fConnection(context.shared ? *context.shared : *fOwn) {}

ExitStatus Session::connect() {
    // A batch's check ends here: nothing is opened, nothing reported.
    if (fContext.checkOnly) return ExitStatus::connectionError;
    // Checked before anything is opened or reused, so no command starts after the deadline.
    if (runDeadlinePassed()) {
        fContext.err << errorLine(err::kTimeoutExpired, "the run's --deadline has passed") << '\n';
        return ExitStatus::connectionError;
    }
    DeviceModule& module = fConnection.module;
    // Reuse needs both the ready flag and a connector that is still active. The options are
    // applied again because the run's time left keeps shrinking.
    if (fConnection.ready && module.currentConnector().Active()) {
        applyRunOptions();
        return ExitStatus::success;
    }
    // Cleared first, so a failed open or identification below leaves the connection marked
    // unusable.
    fConnection.ready = false;
    const auto chosen = chooseConnection({fContext.options.connect, environmentConnection()});
    if (!chosen.spec) {
        fContext.err << usageErrorLine(chosen.error) << '\n';
        return ExitStatus::usageError;
    }
    fConnection.connectionText = formatConnectionText(*chosen.spec);
    module.closeConnection();  // a batch's connection that was lost
    // Applied before opening, so the open itself runs under the time limits and tracing.
    applyRunOptions();

    // The open's code is also left in the error container.
    const std::int32_t code = module.openConnection(*chosen.spec);
    if (code != 0 || !module.currentConnector().Active()) {
        // Passing the spec lets the text report name the connection that failed to open.
        reportFailure(&*chosen.spec);
        return ExitStatus::connectionError;
    }
    const CommandOutcome identification = module.identify();
    if (identification.succeeded()) {
        fConnection.ready = true;
        return ExitStatus::success;
    }
    reportFailure();
    // The exit status follows the identification's outcome.
    return commandExitStatus(identification);
}

void Session::applyRunOptions() {
    const GlobalOptions& options = fContext.options;
    device().setRepeatCount(options.repeatCount);
    // --timeout is converted to milliseconds, so 2.5 gives 2500 ms. With a deadline 800 ms away
    // the clamp gives 800; once the deadline has passed it gives 1 ms.
    auto limit =
        std::chrono::milliseconds(static_cast<std::int64_t>(options.timeoutSeconds * 1000.0));
    // No command of the run waits past its deadline.
    if (const auto left = runTimeLeft())
        limit = std::clamp(*left, std::chrono::milliseconds(1), limit);
    device().setCommandTimeLimit(limit);
    if (options.byteTimeoutMs) {
        // A single read of the link must not outlast the limit either.
        const auto limit = static_cast<std::uint32_t>(*options.byteTimeoutMs);
        TRS232Connector& serial = device().RS232();
        TCommTimeouts timeouts = serial.commTimeouts();
        timeouts.ReadTotalTimeoutConstant = std::min(timeouts.ReadTotalTimeoutConstant, limit);
        serial.setCommTimeouts(timeouts);
        TTCPIPConnector& tcp = device().TCPIP();
        tcp.setReadTimeout(std::min(tcp.readTimeout(), std::chrono::milliseconds(limit)));
        for (TConnector* link :
             {static_cast<TConnector*>(&serial), static_cast<TConnector*>(&tcp)}) {
            link->setExitByTime(true);
            link->setExitByTimeValue(limit);
        }
    }
    // Tracing is switched on both links, whichever one is in use.
    device().RS232().Sniffer()->setActive(options.trace);
    device().TCPIP().Sniffer()->setActive(options.trace);
    traceFrames();
}

void Session::reportFailure(const ConnectionSpec* target) {
    // With --json the failure object goes to stdout, not stderr.
    if (fContext.options.json) {
        fContext.out << failureJson(lastErrorCode(), lastErrorMessage(), lastErrorDetail()) << '\n';
    } else if (target != nullptr) {
        fContext.err << errorLine(lastErrorCode(),
                                  openFailureText(lastErrorMessage(), lastErrorDetail(), *target))
                     << '\n';
    } else {
        fContext.err << errorLine(lastErrorCode(), lastErrorMessage(), lastErrorDetail()) << '\n';
    }
}

void Session::traceFrames() {
    if (!fContext.options.trace) {
        device().OnSendCommand = nullptr;
        device().OnReceiveAnswer = nullptr;
        return;
    }
    std::ostream& err = fContext.err;
    // The outer lambda makes one callback per direction, each holding the error stream by
    // reference. std::endl flushes every frame line at once.
    auto handler = [&err](bool toDevice) {
        return [&err, toDevice](TFiscalDevice&, bool success, std::int64_t id,
                                const std::string& repeatIndex, const std::string& header,
                                const std::string& data, const std::string& footer,
                                const std::string& text, const std::string& dateTime,
                                const std::string& command) {
            err << traceLine({toDevice, success, id, repeatIndex, header, data, footer, text,
                              dateTime, command})
                << std::endl;
        };
    };
    device().OnSendCommand = handler(true);
    device().OnReceiveAnswer = handler(false);
}

}  // namespace tessel::cli
