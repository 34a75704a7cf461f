/*
 * Drives a Windows serial port through a file handle, with a named mutex as a second claim on it.
 * open sets raw binary framing without flow control; writeLineSettings sets speed and framing and
 * checks that the driver made the speed. Reads and writes share one COMMTIMEOUTS record on the
 * handle, cached in fApplied so SetCommTimeouts runs only when a value changes. read either lets
 * the driver time out once or, with a wait hook, reads in slices that return at the first byte.
 * Failures come back as errno values.
 */
#include "link/win32_serial_port.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "link/errno_text.h"
#include "link/win32_errors.h"
#include "util/win32_text.h"

namespace tessel {
namespace {

using Clock = std::chrono::steady_clock;

constexpr DWORD kMaxDword = MAXDWORD;

// The record was laid out after the driver's: one copies into the other.
static_assert(sizeof(TDCB) == sizeof(DCB));
// The copies in readLineSettings and writeLineSettings rely on these checks.
static_assert(offsetof(TDCB, wReserved) == offsetof(DCB, wReserved));
static_assert(offsetof(TDCB, EvtChar) == offsetof(DCB, EvtChar));

int lastErrno() {
    return errnoFromWin32(::GetLastError());
}

std::string openFailure(const std::string& path, int error) {
    switch (error) {
        case ENOENT:
            return path + ": no such device";
        case EBUSY:
            return path + " is in use by another program";
        default:
            return path + ": " + errnoText(error);
    }
}

// The name under which our programs claim a port: "\\.\com5" and "COM5"
// are one port.
std::wstring claimName(std::string path) {
    // Example: "\\.\com5" loses its prefix and becomes "COM5", as "com5" does, giving both one
    // name. Backslashes become slashes because a kernel object name may not hold one after its
    // namespace prefix.
    if (path.rfind("\\\\.\\", 0) == 0) path.erase(0, 4);
    for (char& c : path) {
        c = c == '\\' ? '/' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return L"Local\\tessel-serial-" + wideFromUtf8(path);
}

// A driver that cannot make a speed may quietly set another one, at which
// every byte is garbled: what it made must be within 2 % of what was asked.
bool speedMade(DWORD asked, DWORD made) {
    // Example: asking 9600 allows 192 either way; asking 115200 and getting 110000 is off by 5200,
    // over the 2304 allowed.
    return std::abs(static_cast<long long>(made) - static_cast<long long>(asked)) <= asked / 50;
}

}  // namespace

int TWin32SerialPort::open(const std::string& path, std::string& reason) {
    // Closing first means a second open never leaks the earlier handle or claim.
    close();
    // No sharing: a port another program holds refuses us, and us it.
    const HANDLE h = ::CreateFileW(wideFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const int error = lastErrno();
        reason = openFailure(path, error);
        return error;
    }
    // The port's driver refuses a second opener by itself, but not every
    // driver does (virtual ports, wine's): our programs also claim the port
    // by name, and the second claimant gives way.
    ::SetLastError(ERROR_SUCCESS);
    // The last error was cleared just before, so ERROR_ALREADY_EXISTS can only come from this
    // call. A mutex that could not be made leaves the port open without a claim.
    const HANDLE claim = ::CreateMutexW(nullptr, FALSE, claimName(path).c_str());
    if (claim != nullptr && ::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(claim);
        ::CloseHandle(h);
        reason = openFailure(path, EBUSY);
        return EBUSY;
    }
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    // A handle that reports no line state is not a serial port; both handles are closed before the
    // error is returned.
    if (!::GetCommState(h, &dcb)) {
        const int error = lastErrno();
        reason = path + " is not a serial port";
        if (claim != nullptr) ::CloseHandle(claim);
        ::CloseHandle(h);
        return error;
    }
    // Raw binary without flow control, whatever else is asked later.
    dcb.fBinary = TRUE;
    dcb.fOutxCtsFlow = dcb.fOutxDsrFlow = dcb.fOutX = dcb.fInX = FALSE;
    dcb.fDsrSensitivity = dcb.fErrorChar = dcb.fNull = dcb.fAbortOnError = FALSE;
    ::SetCommState(h, &dcb);
    fHandle = h;
    fClaim = claim;
    // The new handle has had no timeouts set yet, so the cache must not match it.
    fAppliedValid = false;
    return 0;
}

int TWin32SerialPort::close() {
    if (!isOpen()) return 0;
    if (fClaim != nullptr) ::CloseHandle(fClaim);
    fClaim = nullptr;
    // The handle is forgotten even if closing it fails; that error is returned.
    const bool closed = ::CloseHandle(fHandle);
    fHandle = INVALID_HANDLE_VALUE;
    return closed ? 0 : lastErrno();
}

bool TWin32SerialPort::readLineSettings(TDCB& dcb) const {
    DCB d{};
    d.DCBlength = sizeof d;
    if (!isOpen() || !::GetCommState(fHandle, &d)) return false;
    std::memcpy(&dcb, &d, sizeof dcb);
    return true;
}

int TWin32SerialPort::writeLineSettings(const TDCB& dcb, std::string& reason) {
    if (!isOpen()) return EBADF;
    DCB d{};
    std::memcpy(&d, &dcb, sizeof d);
    // The length is set here whatever the caller's record held.
    d.DCBlength = sizeof d;
    int error = EINVAL;
    if (!::SetCommState(fHandle, &d)) {
        error = lastErrno();
    } else {
        DCB made{};
        made.DCBlength = sizeof made;
        // An accepted setting counts as made if it cannot be read back or its speed is within
        // range; otherwise error stays EINVAL and the reason names the asked speed and framing.
        if (!::GetCommState(fHandle, &made) || speedMade(d.BaudRate, made.BaudRate)) return 0;
    }
    reason = "the speed " + std::to_string(dcb.BaudRate) + " with the framing " +
             std::to_string(dcb.ByteSize) + "/" + std::to_string(dcb.Parity) + "/" +
             std::to_string(dcb.StopBits) + " cannot be set";
    // EIO, errnoFromWin32's catch-all, is reported as EINVAL, a setting the port refused.
    return error == EIO ? EINVAL : error;
}

int TWin32SerialPort::setModemLine(TModemLine line, bool on) {
    if (!isOpen()) return EBADF;
    const DWORD function =
        line == TModemLine::DTR ? (on ? SETDTR : CLRDTR) : (on ? SETRTS : CLRRTS);
    if (::EscapeCommFunction(fHandle, function)) return 0;
    // A port without modem lines (a virtual one) accepts the request.
    const DWORD error = ::GetLastError();
    return error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION ||
                   error == ERROR_INVALID_PARAMETER
               ? 0
               : errnoFromWin32(error);
}

int TWin32SerialPort::purge() {
    if (!isOpen()) return EBADF;
    // Aborts pending transfers and clears both driver buffers.
    constexpr DWORD kBothSides = PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR;
    return ::PurgeComm(fHandle, kBothSides) ? 0 : lastErrno();
}

bool TWin32SerialPort::applyTimeouts(const COMMTIMEOUTS& timeouts, int& error) {
    // Skips the driver call when these are the timeouts last set; a failed set leaves the cache
    // invalid so the next call tries again.
    if (fAppliedValid && std::memcmp(&fApplied, &timeouts, sizeof timeouts) == 0) return true;
    COMMTIMEOUTS copy = timeouts;
    if (!::SetCommTimeouts(fHandle, &copy)) {
        error = lastErrno();
        fAppliedValid = false;
        return false;
    }
    fApplied = timeouts;
    fAppliedValid = true;
    return true;
}

std::size_t TWin32SerialPort::readOnce(std::uint8_t* out, std::size_t count,
                                       const COMMTIMEOUTS& timeouts, int& error) {
    if (!applyTimeouts(timeouts, error)) return 0;
    DWORD got = 0;
    if (!::ReadFile(fHandle, out, static_cast<DWORD>(count), &got, nullptr)) {
        error = lastErrno();
    }
    // What arrived is returned even when ReadFile fails, alongside the error.
    return got;
}

std::size_t TWin32SerialPort::read(std::uint8_t* out, std::size_t count, int& error,
                                   std::uint32_t waitLimitMs) {
    error = 0;
    if (!isOpen()) {
        error = EBADF;
        return 0;
    }
    const TCommTimeouts& to = fTimeouts;
    COMMTIMEOUTS driver{to.ReadIntervalTimeout, to.ReadTotalTimeoutMultiplier,
                        to.ReadTotalTimeoutConstant, to.WriteTotalTimeoutMultiplier,
                        to.WriteTotalTimeoutConstant};
    // Interval MAXDWORD with zero totals makes ReadFile return at once with what is buffered, so
    // no limit or slicing applies.
    const bool immediate = to.ReadIntervalTimeout == kMaxDword &&
                           to.ReadTotalTimeoutMultiplier == 0 && to.ReadTotalTimeoutConstant == 0;
    const bool hasTotal = to.ReadTotalTimeoutMultiplier != 0 || to.ReadTotalTimeoutConstant != 0;
    // Example: multiplier 10, constant 100 and count 5 give 150 ms; a limit of 50 then replaces it
    // with a constant of 50, while a limit of 1000 leaves the 150.
    const std::uint64_t total =
        std::uint64_t{to.ReadTotalTimeoutMultiplier} * count + to.ReadTotalTimeoutConstant;
    // The caller's limit takes the total's place when it ends sooner.
    const bool limited = waitLimitMs != std::numeric_limits<std::uint32_t>::max() &&
                         (!hasTotal || waitLimitMs < total);
    if (!immediate && limited) {
        driver.ReadTotalTimeoutMultiplier = 0;
        driver.ReadTotalTimeoutConstant = waitLimitMs;
    }
    if (!fWaitHook || immediate) return readOnce(out, count, driver, error);

    // In slices: each returns with what has come or after one slice.
    const bool bounded = hasTotal || limited;
    const std::uint64_t waitMs = limited ? waitLimitMs : total;
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    std::size_t done = 0;
    const int sliced = bounded ? static_cast<int>(std::min<std::uint64_t>(waitMs, INT_MAX)) : -1;
    waitInSlices(sliced, fWaitHook, [&](int stepMs) {
        // Interval and multiplier both MAXDWORD with a constant make ReadFile return as soon as a
        // byte arrives, or after the constant with none; the constant is kept at least 1 so the
        // rule holds.
        const COMMTIMEOUTS slice{kMaxDword, kMaxDword, static_cast<DWORD>(std::max(stepMs, 1)),
                                 driver.WriteTotalTimeoutMultiplier,
                                 driver.WriteTotalTimeoutConstant};
        done += readOnce(out + done, count - done, slice, error);
        // 1 ends the slicing: every byte read, an error, or the deadline passed; an unbounded read
        // ends only on the first two or when the hook stops.
        return done == count || error != 0 || (bounded && Clock::now() >= deadline) ? 1 : 0;
    });
    return done;
}

std::size_t TWin32SerialPort::write(const std::uint8_t* bytes, std::size_t count, int& error) {
    error = 0;
    if (!isOpen()) {
        error = EBADF;
        return 0;
    }
    const TCommTimeouts& to = fTimeouts;
    // Keeps the read timeouts last applied, so only a changed write value makes applyTimeouts call
    // the driver.
    const COMMTIMEOUTS driver{
        fAppliedValid ? fApplied.ReadIntervalTimeout : to.ReadIntervalTimeout,
        fAppliedValid ? fApplied.ReadTotalTimeoutMultiplier : to.ReadTotalTimeoutMultiplier,
        fAppliedValid ? fApplied.ReadTotalTimeoutConstant : to.ReadTotalTimeoutConstant,
        to.WriteTotalTimeoutMultiplier, to.WriteTotalTimeoutConstant};
    if (!applyTimeouts(driver, error)) return 0;
    DWORD written = 0;
    if (!::WriteFile(fHandle, bytes, static_cast<DWORD>(count), &written, nullptr)) {
        error = lastErrno();
    } else if (written < count) {
        // A write that returns short without an error ran out its write time-out.
        error = ETIMEDOUT;
    }
    return written;
}

int TWin32SerialPort::drain() {
    if (!isOpen()) return EBADF;
    // Waits until the driver has sent everything written.
    return ::FlushFileBuffers(fHandle) ? 0 : lastErrno();
}

}  // namespace tessel
