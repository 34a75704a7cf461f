#include <stdexcept>

#include "sim_test_client.h"

namespace tessel::sim::test {

// The simulator offers no pseudo-terminal on Windows.
TestClient TestClient::terminal(const std::string& path, TPacketFormat) {
    throw std::runtime_error("no pseudo-terminal to open as " + path + " on Windows");
}

}  // namespace tessel::sim::test
