#pragma once

// A serial port on Windows: "\\.\COMn" opened without sharing, the
// line-settings record as the driver's DCB, the time-out record as its
// COMMTIMEOUTS, modem lines by EscapeCommFunction and PurgeComm for both
// directions. Answers are errno values (0 for success), as on POSIX.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "link/serial_settings.h"
#include "link/wait_hook.h"

namespace tessel {

class TWin32SerialPort {
public:
    TWin32SerialPort() = default;
    ~TWin32SerialPort() { close(); }
    TWin32SerialPort(const TWin32SerialPort&) = delete;
    TWin32SerialPort& operator=(const TWin32SerialPort&) = delete;

    // Opens the device for reading and writing, shared with nobody (and
    // claimed by name against our other programs), and turns flow control
    // off. On failure reason names the path and the cause.
    int open(const std::string& path, std::string& reason);
    bool isOpen() const { return fHandle != INVALID_HANDLE_VALUE; }
    // The handle as a number, -1 when closed.
    int fd() const { return static_cast<int>(reinterpret_cast<std::intptr_t>(fHandle)); }
    int close();

    bool readLineSettings(TDCB& dcb) const;
    // EINVAL for settings the driver refuses or a speed it does not make;
    // reason then says which.
    int writeLineSettings(const TDCB& dcb, std::string& reason);
    // Kept and given to the driver with each read and write.
    void setTimeouts(const TCommTimeouts& timeouts) { fTimeouts = timeouts; }

    int setModemLine(TModemLine line, bool on);
    int purge();

    // Reads up to count bytes within the read time-outs, waiting no longer
    // than waitLimitMs in all. error is 0 on a time-out.
    std::size_t read(std::uint8_t* out, std::size_t count, int& error,
                     std::uint32_t waitLimitMs = std::numeric_limits<std::uint32_t>::max());
    // Writes everything within the write time-outs; error 0 when all went.
    std::size_t write(const std::uint8_t* bytes, std::size_t count, int& error);
    // Nothing is kept here: the driver buffers, and every read asks it.
    std::size_t buffered() const { return 0; }
    // Waits until the written bytes have left.
    int drain();

    // With a hook, reads wait in slices with the hook called between them.
    void setWaitHook(TWaitHook hook) { fWaitHook = std::move(hook); }

private:
    // Hands the driver these time-outs unless it has them already.
    bool applyTimeouts(const COMMTIMEOUTS& timeouts, int& error);
    std::size_t readOnce(std::uint8_t* out, std::size_t count, const COMMTIMEOUTS& timeouts,
                         int& error);

    HANDLE fHandle = INVALID_HANDLE_VALUE;
    HANDLE fClaim = nullptr;
    TCommTimeouts fTimeouts;
    COMMTIMEOUTS fApplied{};
    bool fAppliedValid = false;
    TWaitHook fWaitHook;
};

}  // namespace tessel
