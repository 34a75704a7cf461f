#include "link/line_speed.h"

#include <asm/termbits.h>
#include <errno.h>
#include <sys/ioctl.h>

namespace tessel {
namespace {

struct SpeedCode {
    std::uint32_t bitsPerSecond;
    unsigned code;
};
constexpr SpeedCode kSpeedCodes[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

// Programs that know only the classic codes still read a usual speed right.
unsigned speedCode(std::uint32_t bitsPerSecond) {
    for (const auto& s : kSpeedCodes) {
        if (s.bitsPerSecond == bitsPerSecond) return s.code;
    }
    return BOTHER;
}

}  // namespace

int setLineSpeed(int fd, std::uint32_t bitsPerSecond) {
    if (bitsPerSecond == 0) return EINVAL;
    termios2 t{};
    if (::ioctl(fd, TCGETS2, &t) != 0) return errno;
    // The input speed field left at 0 means "as the output speed".
    t.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
    t.c_cflag |= speedCode(bitsPerSecond);
    t.c_ispeed = bitsPerSecond;
    t.c_ospeed = bitsPerSecond;
    if (::ioctl(fd, TCSETS2, &t) != 0) return errno;
    // A driver answers with the nearest speed it can make; one that far off
    // would garble every byte.
    const std::uint32_t made = lineSpeed(fd);
    const std::uint32_t off = made > bitsPerSecond ? made - bitsPerSecond : bitsPerSecond - made;
    return off <= bitsPerSecond / 50 ? 0 : EINVAL;
}

std::uint32_t lineSpeed(int fd) {
    termios2 t{};
    if (::ioctl(fd, TCGETS2, &t) != 0) return 0;
    return t.c_ospeed;
}

}  // namespace tessel
