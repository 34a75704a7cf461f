/*
 * Opens a terminal device for reading and writing, puts it into raw mode and hands the descriptor
 * to a TestClient.
 */
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

#include "sim_test_client.h"

namespace tessel::sim::test {

TestClient TestClient::terminal(const std::string& path, TPacketFormat format) {
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + path);
    termios tio{};
    tcgetattr(fd, &tio);
    // cfmakeraw turns off echo, line editing and byte translation, so control bytes in frames pass
    // through unchanged.
    cfmakeraw(&tio);
    tcsetattr(fd, TCSANOW, &tio);
    return TestClient(fd, format);
}

}  // namespace tessel::sim::test
