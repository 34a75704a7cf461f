#include <stdexcept>

#include "support/pty_pair.h"

namespace tessel::test {

// Windows has no pseudo-terminals: a serial line there is a COM port.
PtyPair::PtyPair() {
    throw std::runtime_error("pseudo-terminals exist only on POSIX systems");
}

PtyPair::~PtyPair() = default;

}  // namespace tessel::test
