#include "link/port_access.h"

namespace tessel {

// Windows has no device groups and does not name a port's holder.
std::string portGroup(const std::string&) {
    return {};
}

std::string portHolder(const std::string&) {
    return {};
}

}  // namespace tessel
