#pragma once

// A serial line's speed in bits per second, any the driver can make: the
// usual speeds by their codes, the others (14400, 56000 …) as BOTHER
// through termios2. Kept apart because the kernel's termios2 header and the
// C library's termios.h cannot meet in one file.

#include <cstdint>

namespace tessel {

// 0, or the errno. EINVAL for 0 (which would hang the line up) and for a
// speed the driver does not come within 2 % of.
int setLineSpeed(int fd, std::uint32_t bitsPerSecond);

// The line's output speed, 0 when it cannot be read.
std::uint32_t lineSpeed(int fd);

}  // namespace tessel
