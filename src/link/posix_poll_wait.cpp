/*
 * Polls a descriptor for the given events through waitInSlices with the hook, repeating any poll
 * that a signal interrupts.
 */
#include <errno.h>
#include <poll.h>

#include "link/wait_hook.h"

namespace tessel {

int pollWaiting(int fd, short events, int waitMs, const TWaitHook& hook) {
    return waitInSlices(waitMs, hook, [&](int stepMs) {
        pollfd p{fd, events, 0};
        int rc;
        do {
            rc = ::poll(&p, 1, stepMs);
        } while (rc < 0 && errno == EINTR);
        return rc;
    });
}

}  // namespace tessel
