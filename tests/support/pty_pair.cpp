#include "pty_pair.h"

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace tessel::test {

PtyPair::PtyPair() {
    char name[256] = {};
    if (::openpty(&fMaster, &fSlave, name, nullptr, nullptr) != 0) {
        throw std::runtime_error("openpty failed");
    }
    fSlavePath = name;
    // Raw on both ends until the connector sets its own line: no echo of what
    // the register sends back into it.
    termios t{};
    ::tcgetattr(fSlave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fSlave, TCSANOW, &t);
}

PtyPair::~PtyPair() {
    ::close(fSlave);
    closeMaster();
}

void PtyPair::closeMaster() {
    if (fMaster >= 0) ::close(fMaster);
    fMaster = -1;
}

void PtyPair::send(const Bytes& bytes) const {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fMaster, bytes.data() + done, bytes.size() - done);
        if (n <= 0) throw std::runtime_error("pty write failed");
        done += static_cast<std::size_t>(n);
    }
}

Bytes PtyPair::receive(std::size_t count, std::chrono::milliseconds timeout) const {
    return receiveSome(fMaster, count, timeout);
}

}  // namespace tessel::test
