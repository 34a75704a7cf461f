/*
 * Sorts the errno that a failed serial port opening returned into a few causes a technician can
 * act on; 0 means none, and any unlisted code becomes other.
 */
#include <errno.h>

#include "link/port_access.h"

namespace tessel {

// Both systems' serial layers answer errno values.
TPortProblem portProblem(int openError) {
    switch (openError) {
        case 0:
            return TPortProblem::none;
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return TPortProblem::absent;
        case EACCES:
        case EPERM:
            return TPortProblem::permission;
        case EBUSY:
        // A non-blocking flock on a locked file fails with EWOULDBLOCK.
        case EWOULDBLOCK:
            return TPortProblem::held;
        case ENOTTY:
        case EINVAL:
            return TPortProblem::notSerial;
        default:
            return TPortProblem::other;
    }
}

}  // namespace tessel
