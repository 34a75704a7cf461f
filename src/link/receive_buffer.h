#pragma once

// The bytes one system read brought and not yet handed out: the transports
// read a burst at a time and serve the exchange's small reads from here.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tessel {

class TReceiveBuffer {
public:
    bool empty() const { return fPos == fLen; }
    std::size_t size() const { return fLen - fPos; }
    void clear() { fPos = fLen = 0; }

    // Copies up to count buffered bytes to out; answers how many.
    std::size_t take(std::uint8_t* out, std::size_t count) {
        const std::size_t n = std::min(count, fLen - fPos);
        std::memcpy(out, fBytes.data() + fPos, n);
        fPos += n;
        return n;
    }

    // Fills out with count bytes, what is buffered first, then refilling
    // until refill() answers false; answers how many came.
    template <typename Refill>
    std::size_t read(std::uint8_t* out, std::size_t count, Refill refill) {
        std::size_t done = 0;
        while (done < count) {
            if (empty() && !refill()) break;
            done += take(out + done, count - done);
        }
        return done;
    }

    // Where one system read puts its bytes, how many fit, and how many it
    // brought.
    std::uint8_t* space() { return fBytes.data(); }
    std::size_t room() const { return fBytes.size(); }
    void filled(std::size_t count) {
        fPos = 0;
        fLen = count;
    }

private:
    std::array<std::uint8_t, 4096> fBytes{};
    std::size_t fPos = 0;
    std::size_t fLen = 0;
};

}  // namespace tessel
