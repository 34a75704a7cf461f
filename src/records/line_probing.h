#pragma once

// Probing one open line in both frame variants, and what the probes saw.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "link/line_probe.h"

namespace tessel {

// What the probes of one line saw, gathered over its speeds.
struct TLineFindings {
    std::vector<std::uint32_t> noiseAt;    // bytes that were no frame, at these speeds
    std::vector<std::uint32_t> refusedAt;  // only refusals (NAK)
    bool closed = false;                   // the other end closed the line

    void note(const TProbeResult& result, std::uint32_t speed);
};

// Probes `first`, then the other variant, until one is answered: the variant
// the answer came in. beforeProbe is asked before each probe; false ends the
// probing (a stop), as does a line the other end closed.
std::optional<TPacketFormat> probeVariants(TProbeLine& line, TPacketFormat first,
                                           const TProbeWaits& waits, std::uint32_t speed,
                                           TLineFindings& findings,
                                           const std::function<bool()>& beforeProbe);

}  // namespace tessel
