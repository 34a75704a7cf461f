/*
 * Adapts a serial port and a TCP client to the probe line interface. Each send first throws away
 * stale input and then writes the whole request. Each receive reads one byte and tells a byte, a
 * time-out (read error 0) and a closed or failed line apart. The serial line is set up per speed
 * by setSpeed; the TCP line is opened once by connect.
 */
#include "link/probe_lines.h"

#include <cerrno>

namespace tessel {

namespace {

// The probe interface's send takes no time limit, so TCP sends get one second to find room.
constexpr std::chrono::milliseconds kTcpSendLimit{1000};

}  // namespace

int TSerialProbeLine::open(const std::string& path, std::string& reason) {
    return fPort.open(path, reason);
}

int TSerialProbeLine::setSpeed(std::uint32_t bitsPerSecond, std::string& reason) {
    TDCB dcb;
    if (!fPort.readLineSettings(dcb)) return EINVAL;
    dcb.BaudRate = bitsPerSecond;
    // Only the bits in kDcbWrittenBits are replaced; every other flag read back from the port
    // survives.
    dcb.Flags = (dcb.Flags & ~kDcbWrittenBits) | kDcbBinary | kDcbTxContinueOnXoff;
    dcb.ByteSize = 8;
    dcb.Parity = 0;
    dcb.StopBits = 0;
    if (const int error = fPort.writeLineSettings(dcb, reason); error != 0) return error;
    // The answers are not checked: a port without modem lines accepts the request anyway.
    fPort.setModemLine(TModemLine::DTR, false);
    fPort.setModemLine(TModemLine::RTS, false);
    return 0;
}

bool TSerialProbeLine::send(ByteView bytes) {
    // Whatever a probe at the last speed left behind would read as noise here.
    fPort.purge();
    int error = 0;
    // Success needs every byte written without error and the drain finished, so the request has
    // left the port when send returns.
    return fPort.write(bytes.data(), bytes.size(), error) == bytes.size() && error == 0 &&
           fPort.drain() == 0;
}

TProbeLine::Receive TSerialProbeLine::receiveByte(std::uint8_t& byte,
                                                  std::chrono::milliseconds wait) {
    int error = 0;
    // The wait becomes the read's overall limit, on top of the port's own read time-outs.
    if (fPort.read(&byte, 1, error, static_cast<std::uint32_t>(wait.count())) == 1)
        return Receive::byte;
    return error == 0 ? Receive::timeout : Receive::closed;
}

int TTcpProbeLine::connect(const std::string& host, std::uint16_t port,
                           std::chrono::milliseconds limit, std::string& reason) {
    return fClient.connect(host, port, limit, reason);
}

bool TTcpProbeLine::send(ByteView bytes) {
    // Drops buffered and already arrived input, so an answer left over from an earlier probe is
    // not taken for this one's.
    fClient.discardInput();
    int error = 0;
    return fClient.write(bytes.data(), bytes.size(), kTcpSendLimit, error) == bytes.size() &&
           error == 0;
}

TProbeLine::Receive TTcpProbeLine::receiveByte(std::uint8_t& byte, std::chrono::milliseconds wait) {
    int error = 0;
    if (fClient.read(&byte, 1, wait, error) == 1) return Receive::byte;
    return error == 0 ? Receive::timeout : Receive::closed;
}

}  // namespace tessel
