/*
 * Cuts a wait into kWaitSlice pieces and calls the hook between them, so a caller can keep working
 * or cancel; without a hook the wait is one blocking call.
 */
#include "link/wait_hook.h"

#include <algorithm>
#include <thread>

namespace tessel {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

int waitInSlices(int waitMs, const TWaitHook& hook, const std::function<int(int)>& waitOnce) {
    if (!hook || waitMs == 0) return waitOnce(waitMs);
    const int slice = static_cast<int>(kWaitSlice.count());
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        int step = slice;
        if (waitMs > 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                    .count();
            // Example: waitMs 50 gives steps of about 20, 20 and 10 before the deadline ends it;
            // waitMs -1 always steps 20 until waitOnce answers non-zero or the hook stops.
            step = static_cast<int>(std::clamp<long long>(left, 0, slice));
        }
        const int rc = waitOnce(step);
        if (rc != 0 || (waitMs > 0 && Clock::now() >= deadline)) return rc;
        if (!hook()) {
            errno = ECANCELED;
            return -1;
        }
    }
}

bool sleepWaiting(std::chrono::milliseconds duration, const TWaitHook& hook) {
    if (!hook) {
        std::this_thread::sleep_for(duration);
        return true;
    }
    const auto deadline = Clock::now() + duration;
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(std::min<Clock::duration>(kWaitSlice, deadline - Clock::now()));
        if (!hook()) return false;
    }
    return true;
}

}  // namespace tessel
