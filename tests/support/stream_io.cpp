/*
 * Throwing and collecting wrappers over the descriptor calls.
 */
#include "support/stream_io.h"

#include <algorithm>
#include <stdexcept>

namespace tessel::test {

void sendAll(int fd, const Bytes& bytes) {
    if (!writeAll(fd, bytes.data(), bytes.size())) throw std::runtime_error("send failed");
}

Bytes receiveSome(int fd, std::size_t count, std::chrono::milliseconds timeout) {
    Bytes got;
    std::uint8_t chunk[4096];
    while (got.size() < count && waitReadable(fd, timeout)) {
        // Each read asks only for what is still missing, so at most count bytes come back; each
        // wait gets the full timeout.
        const long n = readSome(fd, chunk, std::min(sizeof chunk, count - got.size()));
        if (n <= 0) break;
        got.insert(got.end(), chunk, chunk + n);
    }
    return got;
}

}  // namespace tessel::test
