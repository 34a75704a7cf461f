/*
 * Drives one serial device for the packet protocol: it opens the device, writes the line settings,
 * time-outs and modem lines, then moves bytes and passes each complete transfer to recordBytes
 * with its direction. Every public operation keeps the same order: the owner check
 * (check_Components), the not-open rule, the port call, then a code left in the error container
 * through setCode, a log entry on failure and raiseOnFailure. Errors of a device that went away
 * become kConnectionLost with the errno text, other failures kInputOutput. Opening runs openSteps
 * inside a catch-all and closes the port again whenever a non-zero code is left.
 */
#include "link/serial_connector.h"

#include <errno.h>

#include <cstring>

#include "errors/err_container.h"
#include "errors/error_codes.h"
#include "link/errno_text.h"

namespace tessel {
namespace {

// A device that went away (unplugged, the other end of a pseudo-terminal
// closed) fails every operation at once with one of these: like a read
// that finds it gone, that is a lost link, not a passing fault.
bool deviceGone(int error) {
    return error == EIO || error == ENXIO || error == ENODEV;
}

constexpr std::uint16_t kXonXoffLimit = 2048;
constexpr char kXonChar = 0x11;
constexpr char kXoffChar = 0x13;

}  // namespace

TRS232Connector::TRS232Connector() = default;

// The port closes with fPortIO; the error container may be gone by now, so
// nothing is reported.
TRS232Connector::~TRS232Connector() = default;

// Time-outs, DCB record, the three open-time flags and the DTR/RTS states are not copied, and the
// target's own port, open or closed, is left untouched.
void TRS232Connector::Assign(const TRS232Connector& source) {
    fBaudRate = source.fBaudRate;
    fPort = source.fPort;
    fPortName = source.fPortName;
    fByteSize = source.fByteSize;
    fParity = source.fParity;
    fStopBits = source.fStopBits;
    fExitByTimeIsOn = source.fExitByTimeIsOn;
    fExitByTimeValue = source.fExitByTimeValue;
    setSniffer(source.Sniffer());
}

// With an empty fPortName and fPort 3 the path is comPortDevice(3); any non-empty name is used
// exactly as given.
std::string TRS232Connector::devicePath() const {
    return fPortName.empty() ? comPortDevice(fPort) : fPortName;
}

// When the port is open nothing is touched, so the caller goes on and sets the code itself.
bool TRS232Connector::notOpen(std::int32_t failureCode) const {
    if (Active()) return false;
    setCode(failureCode);
    logLastErrorMessage();
    raiseOnFailure();
    return true;
}

// A failed owner check is returned as is, without a code set here. An already open port reports
// success without reopening, so settings changed since then are not applied until the port is
// closed and opened again.
std::int32_t TRS232Connector::openConnection() {
    if (const auto check = check_Components(); check != 0) return check;
    if (Active()) {
        setCode(0);
        return 0;
    }
    try {
        openSteps();
    } catch (...) {
        setCode(err::kOpenError);
        logLastErrorMessage();
    }
    // A failed opening must not leave a half-configured port open behind it.
    if (code() != 0) fPortIO.close();
    raiseOnFailure();
    return code();
}

// Each failing step leaves its code and returns; set_TimeoutValues and set_DTRState/set_RTSState
// report through their own paths. On success the code comes from identifyAfterConnect or is set to
// 0.
void TRS232Connector::openSteps() {
    const std::string path = devicePath();
    std::string reason;
    if (fPortIO.open(path, reason) != 0) {
        setCode(err::kOpenError, reason);
        logFailure("TRS232Connector.openConnection: " + reason);
        logLastErrorMessage();
        return;
    }
    // Reading first fills fDCB with what the port reports, which gives fillDCB the high flag bits
    // it keeps.
    if (!fPortIO.readLineSettings(fDCB)) {
        setCode(err::kOpenError, path + " is not a serial port");
        logLastErrorMessage();
        return;
    }
    if (fSetDCBInOpenMethod) {
        fillDCB();
        // A line at another speed than the register's garbles every byte:
        // a line the port refuses fails the opening.
        if (const int error = fPortIO.writeLineSettings(fDCB, reason); error != 0) {
            logDCBFailure(error);
            setCode(err::kOpenError, path + ": " + reason);
            return;
        }
    }

    // The stored time-outs go back through set_TimeoutValues, which stores them again and applies
    // them to the now open port.
    const TCommTimeouts& t = fCommTimeouts;
    if (set_TimeoutValues(t.ReadIntervalTimeout, t.ReadTotalTimeoutMultiplier,
                          t.ReadTotalTimeoutConstant, t.WriteTotalTimeoutMultiplier,
                          t.WriteTotalTimeoutConstant) != 0) {
        return;
    }
    if (fSetDTRToFalseInOpenComPort && set_DTRState(false) != 0) return;
    if (fSetRTSToFalseInOpenComPort && set_RTSState(false) != 0) return;

    if (hasAfterConnect()) {
        identifyAfterConnect(path);
    } else {
        setCode(0);
    }
}

// Example of the flag word: a reported 0x18091 keeps 0x18000 above bit 14, then gains 0x1 and
// 0x80, giving 0x18081. DCBlength is always rewritten to 28, matching the record's default.
void TRS232Connector::fillDCB() {
    fDCB.DCBlength = 28;
    fDCB.BaudRate = static_cast<std::uint32_t>(fBaudRate);
    // Raw binary: of bits 0 to 14 only binary mode and "continue after XOFF"
    // are set; the bits above keep what the port reported.
    fDCB.Flags = (fDCB.Flags & ~kDcbWrittenBits) | kDcbBinary | kDcbTxContinueOnXoff;
    fDCB.XonLim = kXonXoffLimit;
    fDCB.XoffLim = kXonXoffLimit;
    fDCB.ByteSize = fByteSize;
    fDCB.Parity = fParity;
    fDCB.StopBits = fStopBits;
    fDCB.XonChar = kXonChar;
    fDCB.XoffChar = kXoffChar;
}

// Every field goes to logFailure on its own line; the char fields are written as the raw
// character, not as a number.
void TRS232Connector::logDCBFailure(int error) const {
    const auto n = [](auto v) { return std::to_string(v); };
    const auto c = [](char v) { return std::string(1, v); };
    const TDCB& d = fDCB;
    const std::string lines[] = {
        "SetCommState[GetLastError] = " + n(error),
        "TBaseCommPort.Open : error setting DCB.",
        "DCB.DCBlength = " + n(d.DCBlength),
        "DCB.BaudRate = " + n(d.BaudRate),
        "DCB.Flags = " + n(d.Flags),
        "DCB.wReserved = " + n(d.wReserved),
        "DCB.XonLim = " + n(d.XonLim),
        "DCB.XoffLim = " + n(d.XoffLim),
        "DCB.ByteSize = " + n(d.ByteSize),
        "DCB.Parity = " + n(d.Parity),
        "DCB.StopBits = " + n(d.StopBits),
        "DCB.XonChar = " + c(d.XonChar),
        "DCB.XoffChar = " + c(d.XoffChar),
        "DCB.ErrorChar = " + c(d.ErrorChar),
        "DCB.EofChar = " + c(d.EofChar),
        "DCB.EvtChar = " + c(d.EvtChar),
        "DCB.wReserved1 = " + n(d.wReserved1),
    };
    for (const auto& line : lines) logFailure(line);
}

// Closing an already closed port returns kGeneralError while the container gets 0; a failed close
// reports kCloseError but also returns kGeneralError, so callers cannot tell the two apart from
// the return alone.
std::int32_t TRS232Connector::closeConnection() {
    // No owner check here: closing must work whatever else is missing.
    const auto report = [this](std::int32_t value) {
        if (fErrContainer != nullptr) setCode(value);
    };
    if (!Active()) {
        report(0);
        return err::kGeneralError;
    }
    if (fPortIO.close() != 0) {
        report(err::kCloseError);
        return err::kGeneralError;
    }
    report(0);
    return 0;
}

// A purge failing with EIO, ENXIO or ENODEV is a lost link; any other error is an I/O fault.
std::int32_t TRS232Connector::clearIOBuffers() {
    if (const auto check = check_Components(); check != 0) return check;
    if (notOpen(err::kOpenError)) return err::kOpenError;
    if (const int error = fPortIO.purge(); error == 0) {
        setCode(0);
    } else if (deviceGone(error)) {
        setCode(err::kConnectionLost, devicePath() + ": " + errnoText(error));
        logLastErrorMessage();
    } else {
        setCode(err::kInputOutput);
        logLastErrorMessage();
    }
    raiseOnFailure();
    return code();
}

// Only a full read counts as success and is recorded; a short read keeps its bytes in the buffer
// and its count in the return, but they are not recorded. Unlike the write and purge paths, any
// non-zero errno here means a lost link, not only the three of deviceGone.
std::size_t TRS232Connector::readAndRecord(std::uint8_t* buffer, std::size_t count) {
    int error = 0;
    const std::size_t n = fPortIO.read(buffer, count, error, readWaitLimit());
    if (n == count) {
        setCode(0);
        recordBytes(TDataDirection::fromDevice, buffer, n);
    } else if (error == 0) {
        setCode(err::kInputOutput);  // a time-out alone is not logged
    } else {
        // A hung-up line or a failing port answers at once, again and again.
        setCode(err::kConnectionLost, devicePath() + ": " + errnoText(error));
        logLastErrorMessage();
    }
    return n;
}

// bytesCount is zeroed first, so every early exit reports no byte read.
bool TRS232Connector::readByte(std::uint8_t& b, std::uint32_t& bytesCount) {
    bytesCount = 0;
    if (check_Components() != 0) return false;
    if (notOpen(err::kInputOutput)) return false;
    bytesCount = static_cast<std::uint32_t>(readAndRecord(&b, 1));
    raiseOnFailure();
    return bytesCount == 1;
}

// With capacity 64: 10 bytes buffered asks for 10, none buffered waits for 1, 100 buffered asks
// for 64. Asking for no more than is there keeps readAndRecord's full-count test from turning into
// a time-out.
bool TRS232Connector::readAvailable(std::uint8_t* buffer, std::uint32_t capacity,
                                    std::uint32_t& bytesCount) {
    bytesCount = 0;
    if (capacity == 0 || check_Components() != 0) return false;
    if (notOpen(err::kInputOutput)) return false;
    // What the last read of the line brought, or one byte waited for.
    const std::size_t count =
        std::min<std::size_t>(capacity, std::max<std::size_t>(1, fPortIO.buffered()));
    bytesCount = static_cast<std::uint32_t>(readAndRecord(buffer, count));
    raiseOnFailure();
    return bytesCount > 0;
}

// A failed read and a received zero byte both return 0.
std::uint8_t TRS232Connector::readByte() {
    std::uint8_t b = 0;
    std::uint32_t count = 0;
    return readByte(b, count) ? b : 0;
}

std::uint32_t TRS232Connector::readBuffer(std::uint8_t* buffer, std::uint32_t buffLength) {
    if (check_Components() != 0) return 0;
    if (notOpen(err::kInputOutput)) return 0;
    const auto n = static_cast<std::uint32_t>(readAndRecord(buffer, buffLength));
    raiseOnFailure();
    return n;
}

// The drain runs even after a failed write, and raiseOnFailure only after it, so a raised error
// leaves the line drained first.
std::uint32_t TRS232Connector::writeBuffer(const std::uint8_t* buffer, std::uint32_t buffLength) {
    if (check_Components() != 0) return 0;
    if (notOpen(err::kInputOutput)) return 0;
    int error = 0;
    const auto n = static_cast<std::uint32_t>(fPortIO.write(buffer, buffLength, error));
    if (n == buffLength) {
        setCode(0);
        recordBytes(TDataDirection::toDevice, buffer, n);
    } else if (deviceGone(error)) {
        setCode(err::kConnectionLost, devicePath() + ": " + errnoText(error));
        logLastErrorMessage();
    } else {
        setCode(err::kInputOutput);
        logLastErrorMessage();
    }
    fPortIO.drain();  // waits for the bytes to leave; a failure changes nothing
    raiseOnFailure();
    return n;
}

bool TRS232Connector::writeByte(std::uint8_t byteValue) {
    return writeBuffer(&byteValue, 1) == 1;
}

void TRS232Connector::init_TimeoutValues(std::uint32_t readIntervalTimeout,
                                         std::uint32_t readTotalTimeoutMultiplier,
                                         std::uint32_t readTotalTimeoutConstant,
                                         std::uint32_t writeTotalTimeoutMultiplier,
                                         std::uint32_t writeTotalTimeoutConstant) {
    // Nothing reaches the port here; the values take effect at the next opening or
    // set_TimeoutValues.
    fCommTimeouts = {readIntervalTimeout, readTotalTimeoutMultiplier, readTotalTimeoutConstant,
                     writeTotalTimeoutMultiplier, writeTotalTimeoutConstant};
}

// The values are stored before the not-open rule, so on a closed port they still serve the next
// opening while kOpenError is reported. Any failed owner check returns kConnectorNotAssigned,
// whatever code the check gave.
std::int32_t TRS232Connector::set_TimeoutValues(std::uint32_t readIntervalTimeout,
                                                std::uint32_t readTotalTimeoutMultiplier,
                                                std::uint32_t readTotalTimeoutConstant,
                                                std::uint32_t writeTotalTimeoutMultiplier,
                                                std::uint32_t writeTotalTimeoutConstant) {
    if (check_Components() != 0) return err::kConnectorNotAssigned;
    init_TimeoutValues(readIntervalTimeout, readTotalTimeoutMultiplier, readTotalTimeoutConstant,
                       writeTotalTimeoutMultiplier, writeTotalTimeoutConstant);
    if (notOpen(err::kOpenError)) return err::kOpenError;
    fPortIO.setTimeouts(fCommTimeouts);
    setCode(0);
    return 0;
}

// The state field changes only after the port accepts the new level, so dtr_State and rts_State
// show the last level set with success; a refusal is reported as kOpenError.
std::int32_t TRS232Connector::setModemLine(TModemLine line, bool newStateValue, bool& stateField) {
    if (check_Components() != 0) return err::kConnectorNotAssigned;
    if (notOpen(err::kOpenError)) return err::kOpenError;
    if (fPortIO.setModemLine(line, newStateValue) != 0) {
        setCode(err::kOpenError);
        logLastErrorMessage();
        raiseOnFailure();
        return code();
    }
    stateField = newStateValue;
    setCode(0);
    return 0;
}

std::int32_t TRS232Connector::set_DTRState(bool newStateValue) {
    return setModemLine(TModemLine::DTR, newStateValue, fDTRState);
}

std::int32_t TRS232Connector::set_RTSState(bool newStateValue) {
    return setModemLine(TModemLine::RTS, newStateValue, fRTSState);
}

}  // namespace tessel
