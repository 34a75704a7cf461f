/*
 * Runs the register search laid out by a plan: each serial port at each planned speed, then each
 * TCP address, probing both frame variants until one answers. A line that answered is closed and
 * opened again through a DeviceModule to read the register's identity and status. Every line,
 * found or not, is recorded as tried, with a reason when not. Progress is one gauge step per
 * planned probe, with the stop asked before each probe and every later line skipped once it is
 * given.
 */
#include "records/register_search.h"

#include <algorithm>

#include "link/probe_lines.h"
#include "records/device_module.h"
#include "records/fiscalization.h"
#include "records/line_failure.h"
#include "util/message_text.h"

namespace tessel {

namespace {

// Tried right after the last used speed, ahead of the rest of the list.
constexpr std::uint32_t kFirstSpeed = 115200;
constexpr std::chrono::milliseconds kTcpConnectLimit{2000};
// The register found is identified by the ordinary reads; one that stops
// answering half-way must not hold the search for the usual ten seconds.
constexpr std::uint32_t kIdentifyByteMs = 1000;
// Type 2 and Type 1.
constexpr int kVariantCount = 2;

std::vector<std::uint8_t> statusOf(TFiscalDevice& device) {
    std::vector<std::uint8_t> status;
    const TStatusBytes& bytes = device.dd().LowLevel().statusBytes();
    // Copies only the status bytes in use, the form fiscalizedBit is given.
    for (int i = 0; i < bytes.ByteCountInUse(); ++i) status.push_back(bytes.Byte(i).Value());
    return status;
}

class Search {
public:
    Search(const TRegisterSearchPlan& plan, TOperationObserver& observer)
        : fPlan(plan), fObserver(observer) {}

    TRegisterSearchOutcome run() {
        // The total matches probeCount, which LineSteps fills out line by line.
        fObserver.progressStart(fPlan.probeCount(), 0);
        for (const std::string& path : fPlan.serialPorts) {
            if (!fOutcome.stopped) serialPort(path);
        }
        for (const ConnectionSpec& target : fPlan.tcp) {
            if (!fOutcome.stopped) tcpTarget(target);
        }
        return fOutcome;
    }

private:
    // Counts the probes of one line, so that a line left early still fills
    // its share of the gauge.
    class LineSteps {
    public:
        LineSteps(TOperationObserver& observer, int probes) : fObserver(observer), fLeft(probes) {}
        ~LineSteps() {
            for (; fLeft > 0; --fLeft) fObserver.progressStep();
        }
        void step() {
            if (fLeft > 0) --fLeft;
            fObserver.progressStep();
        }

    private:
        TOperationObserver& fObserver;
        int fLeft;
    };

    // Type 2 first: the register's own. Each probe started is a step of
    // the gauge, and the stop is asked before each.
    std::optional<TPacketFormat> probeLine(TProbeLine& line, const TProbeWaits& waits,
                                           std::uint32_t speed, TLineFindings& findings,
                                           LineSteps& steps) {
        // The callback runs before each probe: it takes a step, notes a stop, and returning false
        // ends the probing.
        return probeVariants(line, TPacketFormat::protocol_Type2, waits, speed, findings, [&] {
            steps.step();
            fOutcome.stopped = fObserver.stopRequested();
            return !fOutcome.stopped;
        });
    }

    void serialPort(const std::string& path) {
        LineSteps steps(fObserver, static_cast<int>(fPlan.speeds.size()) * kVariantCount);
        std::optional<TPacketFormat> answered;
        std::uint32_t answeredAt = 0;
        {
            TSerialProbeLine line;
            std::string reason;
            if (const int error = line.open(path, reason); error != 0) {
                tried(path, serialOpenFailure(path, error));
                return;
            }
            TLineFindings findings;
            for (const std::uint32_t speed : fPlan.speeds) {
                // A skipped speed takes no steps here; its share is filled when steps goes out of
                // scope.
                if (line.setSpeed(speed, reason) != 0) continue;  // not one this driver makes
                answered = probeLine(line, fPlan.serialWaits, speed, findings, steps);
                // A line found closed is not tried at further speeds.
                if (answered || fOutcome.stopped || findings.closed) {
                    answeredAt = speed;
                    break;
                }
            }
            if (fOutcome.stopped) return;
            if (!answered) {
                tried(path, serialNoAnswer(findings, fPlan.speeds.size()));
                return;
            }
        }  // the port is let go before the identification opens it again
        ConnectionSpec spec;
        spec.kind = ConnectionSpec::Kind::serial;
        spec.path = path;
        spec.baudRate = static_cast<int>(answeredAt);
        identify(spec, *answered, path);
    }

    void tcpTarget(const ConnectionSpec& spec) {
        LineSteps steps(fObserver, kVariantCount);
        const std::string target = formatConnectionText(spec);
        std::optional<TPacketFormat> answered;
        {
            TTcpProbeLine line;
            std::string reason;
            // The connect is bounded by kTcpConnectLimit, two seconds, and a failure is recorded
            // with its error.
            const int error = line.connect(spec.host, static_cast<std::uint16_t>(spec.port),
                                           kTcpConnectLimit, reason);
            if (error != 0) {
                tried(target, tcpConnectFailure(error));
                return;
            }
            TLineFindings findings;
            // A TCP probe is given no line speed, as 0.
            answered = probeLine(line, fPlan.tcpWaits, 0, findings, steps);
            if (fOutcome.stopped) return;
            if (!answered) {
                tried(target, tcpNoAnswer(findings));
                return;
            }
        }
        identify(spec, *answered, target);
    }

    void identify(const ConnectionSpec& spec, TPacketFormat format, const std::string& target) {
        DeviceModule module;
        // The answering frame variant and short byte waits are set before opening, so the
        // identifying reads use that variant and a register that falls silent fails fast.
        module.fDevice.dd().LowLevel().setProtocolType(format);
        module.fDevice.RS232().setExitByTimeValue(kIdentifyByteMs);
        module.fDevice.TCPIP().setExitByTimeValue(kIdentifyByteMs);
        if (module.openConnection(spec) != 0) {
            tried(target, messageText(QT_TRANSLATE_NOOP("Records",
                                                        "answered, but the identification "
                                                        "failed: %1"),
                                      {module.err_.LastErrorMessage()}));
            return;
        }
        const TI90& i90 = module.fDevice.dd().i90();
        // Model, serial number and the fiscalized bit of the status bytes are read from the module
        // before it goes out of scope at the end of this method.
        fOutcome.registers.push_back({spec, format, i90.shNNNNNN(), i90.SerialNumber(),
                                      fiscalizedBit(statusOf(module.fDevice))});
        fOutcome.tried.push_back({target, true, {}});
    }

    void tried(const std::string& target, std::string reason) {
        fOutcome.tried.push_back({target, false, std::move(reason)});
    }

    const TRegisterSearchPlan& fPlan;
    TOperationObserver& fObserver;
    TRegisterSearchOutcome fOutcome;
};

}  // namespace

int TRegisterSearchPlan::probeCount() const {
    // Two variants per speed of each port and per address: two ports, ten speeds and one address
    // give (2 × 10 + 1) × 2 = 42.
    return static_cast<int>(serialPorts.size() * speeds.size() + tcp.size()) * kVariantCount;
}

TSearchPlanResult planRegisterSearch(const std::vector<std::string>& portsFound,
                                     const std::vector<std::string>& portsGiven,
                                     const std::vector<std::string>& tcpTargets,
                                     std::optional<int> lastSpeed) {
    TRegisterSearchPlan plan;
    // Ports found come before ports given, and a path in both lists is kept at its first place.
    for (const auto* list : {&portsFound, &portsGiven}) {
        for (const std::string& path : *list) {
            if (std::find(plan.serialPorts.begin(), plan.serialPorts.end(), path) ==
                plan.serialPorts.end())
                plan.serialPorts.push_back(path);
        }
    }
    for (const std::string& text : tcpTargets) {
        // The prefix makes the text read as a TCP connection; the first target that does not parse
        // ends planning with no plan.
        const ConnectionParseResult parsed = parseConnectionText("tcp:" + text);
        if (!parsed.spec) {
            return {std::nullopt,
                    messageText(QT_TRANSLATE_NOOP("Records", "\"%1\" is no HOST:PORT: %2"),
                                {text, parsed.error})};
        }
        plan.tcp.push_back(*parsed.spec);
    }
    const auto listed = [](std::optional<int> speed) {
        return speed && std::find(std::begin(kLineSpeeds), std::end(kLineSpeeds),
                                  static_cast<std::uint32_t>(*speed)) != std::end(kLineSpeeds);
    };
    // Example: last speed 9600 gives 9600, 115200, 57600, 56000, 38400, 19200, 14400, 4800, 2400,
    // 1200. A last speed of 115200 is not added twice, and one not in the list is ignored.
    if (listed(lastSpeed)) plan.speeds.push_back(static_cast<std::uint32_t>(*lastSpeed));
    if (plan.speeds.empty() || plan.speeds.front() != kFirstSpeed)
        plan.speeds.push_back(kFirstSpeed);
    // The rest from the fastest down: a register left at a slow speed is rarer.
    for (auto it = std::rbegin(kLineSpeeds); it != std::rend(kLineSpeeds); ++it) {
        if (std::find(plan.speeds.begin(), plan.speeds.end(), *it) == plan.speeds.end())
            plan.speeds.push_back(*it);
    }
    return {plan, {}};
}

TRegisterSearchOutcome runRegisterSearch(const TRegisterSearchPlan& plan,
                                         TOperationObserver& observer) {
    return Search(plan, observer).run();
}

std::string protocolNumber(TPacketFormat format) {
    // Any variant other than Type 1 reads as "2".
    return format == TPacketFormat::protocol_Type1 ? "1" : "2";
}

void useFrameVariantOf(TFiscalDevice& device, const TFoundRegister& found) {
    device.dd().LowLevel().setProtocolType(found.protocol);
}

}  // namespace tessel
