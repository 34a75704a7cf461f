#include "sim/sim_line_speed.h"

namespace tessel::sim {

Bytes garbledBytes(ByteView heard) {
    Bytes garbage;
    garbage.reserve(heard.size());
    // A byte sampled at the wrong rate keeps a smear of its bits and, with
    // the stop bit read as data, its top bit set.
    for (const std::uint8_t byte : heard) garbage.push_back(0x80 | (byte >> 1));
    return garbage;
}

}  // namespace tessel::sim
