/*
 * Keeps one deadline per process on the steady clock, so changes to the wall clock never move it.
 * Until startRunDeadline is called, the deadline never passes and no time left is reported.
 */
#include "cli/run_deadline.h"

#include <algorithm>

namespace tessel::cli {

namespace {

using Clock = std::chrono::steady_clock;

// One per process, like the signal that stops a transfer.
std::optional<Clock::time_point> gDeadline;

}  // namespace

void startRunDeadline(double seconds) {
    // The seconds are converted to the clock's own ticks, so 1.5 gives a point 1500 ms from now.
    gDeadline = Clock::now() +
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

bool runDeadlinePassed() {
    return gDeadline && Clock::now() >= *gDeadline;
}

std::optional<std::chrono::milliseconds> runTimeLeft() {
    if (!gDeadline) return std::nullopt;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(*gDeadline - Clock::now());
    // Clamped at zero, so a passed deadline reads as no time left rather than a negative one.
    return std::max(left, std::chrono::milliseconds(0));
}

}  // namespace tessel::cli
