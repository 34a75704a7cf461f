/*
 * Diagnoses a connection by opening the line itself and probing the register through
 * probeVariants. It returns an empty text when the configured packet format answers. Otherwise it
 * returns a text saying why the serial or TCP line failed or gave no answer, or naming the other
 * format that answered.
 */
#include "records/connection_diagnosis.h"

#include "link/port_access.h"
#include "link/probe_lines.h"
#include "records/line_failure.h"

namespace tessel {

namespace {

// A TCP connection must be made within two seconds.
constexpr std::chrono::milliseconds kTcpConnectLimit{2000};

// A filter given to probeVariants that accepts every probe.
const auto kEveryProbe = [] { return true; };

}  // namespace

std::string diagnoseConnection(const ConnectionSpec& spec, TPacketFormat format,
                               const TProbeWaits& waits) {
    TLineFindings findings;
    std::optional<TPacketFormat> answered;
    if (spec.kind == ConnectionSpec::Kind::serial) {
        // An empty path falls back to the device of the configured port number.
        const std::string path = spec.path.empty() ? comPortDevice(spec.portNumber) : spec.path;
        TSerialProbeLine line;
        std::string reason;
        if (const int error = line.open(path, reason); error != 0) {
            // A missing device or one that is no port: the opening said so already.
            const TPortProblem problem = portProblem(error);
            if (problem == TPortProblem::absent || problem == TPortProblem::notSerial) return {};
            return serialOpenFailure(path, error);
        }
        const auto speed = static_cast<std::uint32_t>(spec.baudRate);
        // A speed the port refuses ends the diagnosis with the reason setSpeed gave.
        if (line.setSpeed(speed, reason) != 0) return reason;
        answered = probeVariants(line, format, waits, speed, findings, kEveryProbe);
        if (!answered) return serialNoAnswer(findings, 1);
    } else {
        TTcpProbeLine line;
        std::string reason;
        const int error = line.connect(spec.host, static_cast<std::uint16_t>(spec.port),
                                       kTcpConnectLimit, reason);
        if (error != 0) return tcpConnectFailure(error);
        // TCP has no line speed, so 0 is passed.
        answered = probeVariants(line, format, waits, 0, findings, kEveryProbe);
        if (!answered) return tcpNoAnswer(findings);
    }
    // The configured format answering gives an empty text; any other format answering gives a text
    // naming it.
    return *answered == format ? std::string() : otherVariantAnswer(*answered);
}

}  // namespace tessel
