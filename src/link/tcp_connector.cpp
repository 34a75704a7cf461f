/*
 * Carries the protocol's bytes over a TCP client held in fClient and reports each outcome through
 * the inherited error container. Each public operation except closeConnection and writeByte first
 * passes check_Components; writeByte goes through writeBuffer, which checks. The steps then set
 * the code once the result is known, log failures to the sniffer, and raise in RaiseMode.
 * openConnection connects, waits the identification pause through the wait hook, and runs the
 * identification read, dropping the connection when that fails. All reads go through
 * readAndRecord, which bounds the wait, turns a short read into a code and hex-records only
 * complete reads.
 */
#include "link/tcp_connector.h"

#include <errno.h>

#include <algorithm>

#include "errors/err_container.h"
#include "errors/error_codes.h"
#include "errors/error_exception.h"
#include "link/errno_text.h"

namespace tessel {

TTCPIPConnector::TTCPIPConnector() {
    fExitByTimeValue = 3000;
}

TTCPIPConnector::~TTCPIPConnector() = default;

// The setters refuse while this connector is connected, so assigning to an open connector keeps
// its own address and port but still takes both time fields.
void TTCPIPConnector::Assign(const TTCPIPConnector& source) {
    setAddress(source.fAddress);
    setPort(source.fPort);
    fExitByTimeIsOn = source.fExitByTimeIsOn;
    fExitByTimeValue = source.fExitByTimeValue;
}

bool TTCPIPConnector::Active() const {
    return fClient.connected();
}

void TTCPIPConnector::setAddress(const std::string& v) {
    if (!Active()) fAddress = v;
}

void TTCPIPConnector::setPort(std::uint16_t v) {
    if (!Active()) fPort = v;
}

// A missing component returns kGeneralError without raising; check_Components has already stored
// its own code where it could. Any exception from the connect steps becomes kCannotConnect.
std::int32_t TTCPIPConnector::openConnection() {
    if (check_Components() != 0) return err::kGeneralError;
    try {
        connectSteps();
    } catch (...) {
        setCode(err::kCannotConnect);
        logLastErrorMessage();
    }
    raiseOnFailure();
    return code();
}

void TTCPIPConnector::connectSteps() {
    // A connected client is not connected again; the identification read
    // below is repeated.
    if (!Active()) {
        std::string reason;
        if (fClient.connect(fAddress, fPort, kTcpConnectLimit, reason) != 0) {
            setCode(err::kCannotConnect, reason);
            logFailure("TTCPIPConnector.openConnection: " + reason);
            logLastErrorMessage();
            return;
        }
    }
    setCode(0);
    if (!hasAfterConnect()) return;
    // The pause runs in slices under the wait hook; a hook that gives up disconnects and reports
    // the cancellation, so no unidentified connection stays open.
    if (!sleepWaiting(fIdentificationPause, fWaitHook)) {
        fClient.disconnect();
        setCode(err::kCannotConnect, target() + ": " + errnoText(ECANCELED));
        return;
    }
    identifyAfterConnect(target());
    // Whatever answered there is not a register to keep talking to.
    if (code() != 0) fClient.disconnect();
}

std::string TTCPIPConnector::target() const {
    return fAddress + ":" + std::to_string(fPort);
}

// The client gets a copy for its own waits; this one is kept for the identification pause.
void TTCPIPConnector::setWaitHook(TWaitHook hook) {
    fClient.setWaitHook(hook);
    fWaitHook = std::move(hook);
}

// Answers 0 only if it was connected, -1 otherwise; the code is cleared with only a null check on
// the container.
std::int32_t TTCPIPConnector::closeConnection() {
    const bool wasConnected = Active();
    // Also drops a connection the peer has already closed.
    fClient.disconnect();
    if (fErrContainer != nullptr) setCode(0);
    return wasConnected ? 0 : -1;
}

std::int32_t TTCPIPConnector::clearIOBuffers() {
    if (check_Components() != 0) return err::kGeneralError;
    // Input only: whatever is on its way out stays on its way.
    fClient.discardInput();
    setCode(0);
    return 0;
}

bool TTCPIPConnector::notConnected() const {
    // A close the peer sent is found by the read itself; no extra probe per byte.
    if (fClient.isOpen()) return false;
    setCode(err::kGeneralError);
    logLastErrorMessage();
    raiseOnFailure();
    return true;
}

// Waits at most the shorter of the read time-out and readWaitLimit. bytesCount gets what arrived
// even when short, but only a full read clears the code and is hex-recorded. A short read with no
// system error is a time-out, kInputOutput; one with an error is kConnectionLost, ECONNRESET
// worded as a closed connection.
bool TTCPIPConnector::readAndRecord(std::uint8_t* buffer, std::size_t count,
                                    std::uint32_t& bytesCount) {
    int error = 0;
    const auto wait = std::min(fReadTimeout, std::chrono::milliseconds(readWaitLimit()));
    const std::size_t n = fClient.read(buffer, count, wait, error);
    bytesCount = static_cast<std::uint32_t>(n);
    if (n != count) {
        // A closed connection answers at once, again and again.
        if (error == 0) {
            setCode(err::kInputOutput);
        } else {
            setCode(err::kConnectionLost,
                    target() + ": " +
                        (error == ECONNRESET ? "the connection was closed" : errnoText(error)));
        }
        logLastErrorMessage();
        return false;
    }
    setCode(0);
    recordBytes(TDataDirection::fromDevice, buffer, n);
    return true;
}

bool TTCPIPConnector::readByte(std::uint8_t& b, std::uint32_t& bytesCount) {
    bytesCount = 0;
    if (check_Components() != 0 || notConnected()) return false;
    const bool ok = readAndRecord(&b, 1, bytesCount);
    raiseOnFailure();
    return ok;
}

bool TTCPIPConnector::readAvailable(std::uint8_t* buffer, std::uint32_t capacity,
                                    std::uint32_t& bytesCount) {
    bytesCount = 0;
    if (capacity == 0 || check_Components() != 0 || notConnected()) return false;
    // What the last receive brought, or one byte waited for: a receive
    // never waits for more than the first byte.
    const std::size_t count =
        std::min<std::size_t>(capacity, std::max<std::size_t>(1, fClient.buffered()));
    // Example: capacity 64 with 100 bytes buffered asks for 64; with nothing buffered it asks for
    // 1 and waits up to the read limit for it.
    const bool ok = readAndRecord(buffer, count, bytesCount);
    raiseOnFailure();
    return ok;
}

std::uint8_t TTCPIPConnector::readByte() {
    std::uint8_t b = 0;
    std::uint32_t count = 0;
    return readByte(b, count) ? b : 0;
}

// Reads the full buffLength, then throws away any input left beyond it so the next read starts
// fresh; the answer may be short.
std::uint32_t TTCPIPConnector::readBuffer(std::uint8_t* buffer, std::uint32_t buffLength) {
    if (check_Components() != 0 || notConnected()) return 0;
    std::uint32_t count = 0;
    readAndRecord(buffer, buffLength, count);
    fClient.discardInput();
    raiseOnFailure();
    return count;
}

// A disconnected client raises with whatever code is already stored, since none is set here.
std::uint32_t TTCPIPConnector::writeBuffer(const std::uint8_t* buffer, std::uint32_t buffLength) {
    if (check_Components() != 0) return 0;
    if (!fClient.isOpen()) {
        const std::string text = "TTCPIPConnector.writeBuffer: not connected";
        logFailure(text);
        if (fErrContainer->RaiseMode()) throw ETesselError(code(), text);
        return 0;
    }
    int error = 0;
    if (fClient.write(buffer, buffLength, kTcpWriteLimit, error) != buffLength) {
        // The short count is the failure the exchange acts on; the code stays.
        logLastErrorMessage();
        return 0;
    }
    setCode(0);
    recordBytes(TDataDirection::toDevice, buffer, buffLength);
    return buffLength;
}

bool TTCPIPConnector::writeByte(std::uint8_t byteValue) {
    return writeBuffer(&byteValue, 1) == 1;
}

bool TTCPIPConnector::check_Readable() {
    if (check_Components() != 0) return false;
    return fClient.waitReadable(fReadTimeout);
}

}  // namespace tessel
