/*
 * Drives a POSIX serial line. open takes exclusive use of the device through flock and TIOCEXCL
 * and puts it into raw mode; the other calls return EBADF until it succeeds. Line settings are
 * converted both ways between a DCB-style record and termios. read serves bytes from the fInput
 * buffer, which fillBuffer refills after poll reports data, and shapes its waits from the
 * Windows-style fields in fTimeouts, capped by the caller's limit. write loops over non-blocking
 * writes and waits for POLLOUT whenever the kernel queue is full.
 */
#include "link/posix_serial_port.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include "link/errno_text.h"
#include "link/line_speed.h"

namespace tessel {
namespace {

using Clock = std::chrono::steady_clock;

// Within the timeout fields, this all-ones value serves as the "infinite" read interval.
constexpr std::uint32_t kMaxDword = std::numeric_limits<std::uint32_t>::max();

// Milliseconds left until the deadline, never negative; poll's form.
int remainingMs(Clock::time_point deadline) {
    // A deadline already past gives 0, and a very distant one is capped at INT_MAX, because poll
    // takes an int.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, std::numeric_limits<int>::max()));
}

Clock::time_point deadlineAfter(std::uint64_t ms) {
    return Clock::now() + std::chrono::milliseconds(ms);
}

// What keeps a path from opening, worded for the person who chose it.
std::string openFailure(const std::string& path, int error) {
    // Only missing devices and busy devices get their own wording; every other code is described
    // by errnoText.
    switch (error) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return path + ": no such device";
        case EBUSY:
            return path + " is in use by another program";
        default:
            return path + ": " + errnoText(error);
    }
}

// Raw 8-bit binary without flow control, whatever else is asked later: a
// line left in the terminal's cooked mode would swallow control bytes.
int makeRaw(int fd) {
    termios t{};
    if (::tcgetattr(fd, &t) != 0) return errno;
    ::cfmakeraw(&t);
    // Hardware flow control is cleared; CLOCAL ignores the modem status lines and CREAD enables
    // the receiver.
    t.c_cflag = (t.c_cflag & ~CRTSCTS) | CREAD | CLOCAL;
    t.c_iflag &= ~(INPCK | IXON | IXOFF);
    // With VMIN and VTIME both 0, read returns at once with whatever has arrived, and all waiting
    // is left to poll.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return ::tcsetattr(fd, TCSANOW, &t) == 0 ? 0 : errno;
}

}  // namespace

// Any earlier descriptor is closed first. The result is 0 or the errno, and reason holds a message
// fit for the person who picked the path.
int TPosixSerialPort::open(const std::string& path, std::string& reason) {
    close();
    // O_NONBLOCK keeps open and later reads from blocking; O_NOCTTY keeps the port from becoming
    // the process's controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        reason = openFailure(path, error);
        return error;
    }
    // flock keeps out every other program that asks; TIOCEXCL keeps out the
    // rest, except the superuser.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        reason = path + " is in use by another program";
        ::close(fd);
        return error;
    }
    // A TIOCEXCL or termios failure, for example ENOTTY on a regular file, is reported as "not a
    // serial port".
    int error = ::ioctl(fd, TIOCEXCL) == 0 ? 0 : errno;
    if (error == 0) error = makeRaw(fd);
    if (error != 0) {
        reason = path + " is not a serial port";
        ::close(fd);
        return error;
    }
    fFd = fd;
    // The buffer starts empty, so no bytes from a previously opened port can be served.
    fInput.clear();
    return 0;
}

int TPosixSerialPort::close() {
    // Closing an already closed port returns 0, so close can be called more than once.
    if (fFd < 0) return 0;
    ::ioctl(fFd, TIOCNXCL);
    const int rc = ::close(fFd);
    fFd = -1;
    fInput.clear();
    return rc == 0 ? 0 : errno;
}

// Starts from an empty record: parity stays 0 without PARENB, any size other than 5 to 7 is read
// back as 8, and one stop bit is reported as 0.
bool TPosixSerialPort::readLineSettings(TDCB& dcb) const {
    termios t{};
    if (fFd < 0 || ::tcgetattr(fFd, &t) != 0) return false;
    dcb = TDCB{};
    dcb.BaudRate = lineSpeed(fFd);
    switch (t.c_cflag & CSIZE) {
        case CS5:
            dcb.ByteSize = 5;
            break;
        case CS6:
            dcb.ByteSize = 6;
            break;
        case CS7:
            dcb.ByteSize = 7;
            break;
        default:
            dcb.ByteSize = 8;
            break;
    }
    if (t.c_cflag & PARENB) {
        const bool odd = t.c_cflag & PARODD;
        // Parity codes: 1 is odd, 2 even, 3 mark (CMSPAR with PARODD), 4 space.
        dcb.Parity = (t.c_cflag & CMSPAR) ? (odd ? 3 : 4) : (odd ? 1 : 2);
    }
    dcb.StopBits = (t.c_cflag & CSTOPB) ? 2 : 0;
    dcb.XonChar = static_cast<char>(t.c_cc[VSTART]);
    dcb.XoffChar = static_cast<char>(t.c_cc[VSTOP]);
    dcb.EofChar = static_cast<char>(t.c_cc[VEOF]);
    return true;
}

int TPosixSerialPort::writeLineSettings(const TDCB& dcb, std::string& reason) {
    if (fFd < 0) return EBADF;
    // Accepted ranges are byte size 5 to 8, parity 0 to 4 and stop bits 0 to 2; for example, 9/0/0
    // returns EINVAL with "the framing 9/0/0 cannot be set".
    if (dcb.ByteSize < 5 || dcb.ByteSize > 8 || dcb.Parity > 4 || dcb.StopBits > 2) {
        reason = "the framing " + std::to_string(dcb.ByteSize) + "/" + std::to_string(dcb.Parity) +
                 "/" + std::to_string(dcb.StopBits) + " cannot be set";
        return EINVAL;
    }
    termios t{};
    if (::tcgetattr(fFd, &t) != 0) {
        reason = errnoText(errno);
        return errno;
    }
    constexpr tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
    // The check above keeps the index within 0 to 3: a byte size of 8 selects CS8.
    t.c_cflag = (t.c_cflag & ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS)) |
                sizes[dcb.ByteSize - 5] | CREAD | CLOCAL;
    // Parity bits are generated as the record says; whether they are checked
    // is the flag word's business.
    switch (dcb.Parity) {
        case 1:
            t.c_cflag |= PARENB | PARODD;
            break;
        case 2:
            t.c_cflag |= PARENB;
            break;
        case 3:
            t.c_cflag |= PARENB | CMSPAR | PARODD;
            break;
        case 4:
            t.c_cflag |= PARENB | CMSPAR;
            break;
        default:
            break;
    }
    // Stop bit codes 1 and 2 both produce two stop bits.
    if (dcb.StopBits != 0) t.c_cflag |= CSTOPB;  // POSIX has no one and a half
    t.c_iflag &= ~(INPCK | IXON | IXOFF);
    // Flag bit 1 turns on input parity checking, bit 2 RTS/CTS, bit 8 XON output control and bit 9
    // XOFF input control; for example, Flags 0x0104 sets CRTSCTS and IXON.
    if (dcb.Flags & (1u << 1)) t.c_iflag |= INPCK;
    if (dcb.Flags & (1u << 2)) t.c_cflag |= CRTSCTS;
    if (dcb.Flags & (1u << 8)) t.c_iflag |= IXON;
    if (dcb.Flags & (1u << 9)) t.c_iflag |= IXOFF;
    t.c_cc[VSTART] = static_cast<cc_t>(dcb.XonChar);
    t.c_cc[VSTOP] = static_cast<cc_t>(dcb.XoffChar);
    if (::tcsetattr(fFd, TCSANOW, &t) != 0) {
        reason = errnoText(errno);
        return errno;
    }
    // The speed is set after the framing is written, so a refused speed leaves the new framing in
    // place.
    if (const int error = setLineSpeed(fFd, dcb.BaudRate); error != 0) {
        reason = "the speed " + std::to_string(dcb.BaudRate) + " cannot be set";
        return error;
    }
    return 0;
}

int TPosixSerialPort::setModemLine(TModemLine line, bool on) {
    if (fFd < 0) return EBADF;
    // Any line other than DTR is taken as RTS.
    int bits = line == TModemLine::DTR ? TIOCM_DTR : TIOCM_RTS;
    if (::ioctl(fFd, on ? TIOCMBIS : TIOCMBIC, &bits) == 0) return 0;
    // A pseudo-terminal has no modem lines: nothing to set.
    return errno == ENOTTY || errno == EINVAL ? 0 : errno;
}

int TPosixSerialPort::purge() {
    if (fFd < 0) return EBADF;
    // Drops the bytes held in user space as well as both kernel queues.
    fInput.clear();
    return ::tcflush(fFd, TCIOFLUSH) == 0 ? 0 : errno;
}

// Returns true when bytes arrived or the wake-up brought none; returns false on a time-out,
// leaving error untouched, or on a failure, with error set.
bool TPosixSerialPort::fillBuffer(int waitMs, int& error) {
    const int ready = pollWaiting(fFd, POLLIN, waitMs, fWaitHook);
    if (ready < 0) {
        error = errno;
        return false;
    }
    if (ready == 0) return false;  // time-out
    ssize_t n;
    do {
        n = ::read(fFd, fInput.space(), fInput.room());
    } while (n < 0 && errno == EINTR);
    if (n > 0) {
        fInput.filled(static_cast<std::size_t>(n));
        return true;
    }
    // The read loop calls again and polls once more, with nothing added to the buffer.
    if (n < 0 && errno == EAGAIN) return true;  // woken without data; wait again
    error = n == 0 ? EIO : errno;               // the line hung up
    return false;
}

std::size_t TPosixSerialPort::read(std::uint8_t* out, std::size_t count, int& error,
                                   std::uint32_t waitLimitMs) {
    error = 0;
    if (fFd < 0) {
        error = EBADF;
        return 0;
    }
    // Enough bytes are already buffered, so no system call is made.
    if (fInput.size() >= count) return fInput.take(out, count);  // a byte of a burst, usually
    const TCommTimeouts& to = fTimeouts;
    // Interval "infinite" with no total time-out: answer what is there at once.
    const bool immediate = to.ReadIntervalTimeout == kMaxDword &&
                           to.ReadTotalTimeoutMultiplier == 0 && to.ReadTotalTimeoutConstant == 0;
    const bool hasTotal = to.ReadTotalTimeoutMultiplier != 0 || to.ReadTotalTimeoutConstant != 0;
    const bool hasInterval = to.ReadIntervalTimeout != 0 && to.ReadIntervalTimeout != kMaxDword;
    // The total deadline is multiplier × count + constant, computed in 64 bits: with a multiplier
    // of 10, a constant of 100 and 5 bytes, it is 150 ms.
    const auto deadline = deadlineAfter(std::uint64_t{to.ReadTotalTimeoutMultiplier} * count +
                                        to.ReadTotalTimeoutConstant);
    const auto limit = deadlineAfter(waitLimitMs);
    std::size_t done = 0;
    while (done < count) {
        if (!fInput.empty()) {
            done += fInput.take(out + done, count - done);
            continue;
        }
        // Even a wait marked unlimited is bounded below by waitLimitMs.
        int waitMs = -1;  // no time-out at all
        if (immediate) {
            waitMs = 0;
        } else if (hasTotal) {
            waitMs = remainingMs(deadline);
        }
        // The interval time-out applies only once a byte has arrived: with 120 ms of total time
        // left, a 20 ms interval and a 500 ms limit, the wait is 20 ms.
        if (done > 0 && hasInterval) {
            const int interval = static_cast<int>(
                std::min<std::uint32_t>(to.ReadIntervalTimeout, std::numeric_limits<int>::max()));
            waitMs = waitMs < 0 ? interval : std::min(waitMs, interval);
        }
        const int limitMs = remainingMs(limit);
        waitMs = waitMs < 0 ? limitMs : std::min(waitMs, limitMs);
        // A time-out or failure ends the read with however many bytes were already taken.
        if (!fillBuffer(waitMs, error)) break;
        // After a wake-up with no data, the loop stops once the total deadline or the caller's
        // limit has passed.
        if (fInput.empty() && hasTotal && remainingMs(deadline) == 0) break;
        if (fInput.empty() && remainingMs(limit) == 0) break;
    }
    return done;
}

std::size_t TPosixSerialPort::write(const std::uint8_t* bytes, std::size_t count, int& error) {
    error = 0;
    if (fFd < 0) {
        error = EBADF;
        return 0;
    }
    const bool hasTotal =
        fTimeouts.WriteTotalTimeoutMultiplier != 0 || fTimeouts.WriteTotalTimeoutConstant != 0;
    const auto deadline =
        deadlineAfter(std::uint64_t{fTimeouts.WriteTotalTimeoutMultiplier} * count +
                      fTimeouts.WriteTotalTimeoutConstant);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fFd, bytes + done, count - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            // Without a total write time-out the wait is unlimited; once the deadline has passed,
            // poll is skipped and the result is ETIMEDOUT.
            const int waitMs = hasTotal ? remainingMs(deadline) : -1;
            const int ready = waitMs == 0 ? 0 : pollWaiting(fFd, POLLOUT, waitMs, fWaitHook);
            if (ready <= 0) {
                error = ready == 0 ? ETIMEDOUT : errno;  // ECANCELED: the wait was given up
                break;
            }
            continue;
        }
        // A write that accepts no bytes is reported as EIO.
        error = n == 0 ? EIO : errno;
        break;
    }
    return done;
}

// Waits until all queued output has been sent, starting the wait again after any signal.
int TPosixSerialPort::drain() {
    if (fFd < 0) return EBADF;
    int rc;
    do {
        rc = ::tcdrain(fFd);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

}  // namespace tessel
