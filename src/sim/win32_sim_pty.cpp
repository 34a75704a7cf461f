#include <stdexcept>

#include "sim/sim_pty.h"

namespace tessel::sim {

// Windows has no pseudo-terminals: the serial link is refused with a reason,
// and the simulator serves TCP only.

PtyServer::~PtyServer() = default;

void PtyServer::open(const std::string&) {
    throw std::runtime_error(
        "the serial link needs a pseudo-terminal, which Windows does not have: use TCP");
}

std::uint32_t PtyServer::lineSpeed() const {
    return 0;
}

void PtyServer::run() {}

}  // namespace tessel::sim
