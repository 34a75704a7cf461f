/*
 * Returns the string the TESSEL_VERSION macro expands to at build time.
 */
#include "util/version.h"

namespace tessel {

const char* versionText() {
    return TESSEL_VERSION;
}

}  // namespace tessel
