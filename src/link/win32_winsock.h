#pragma once

// Winsock is started once per process, on first use, and left running until
// the process ends.

namespace tessel {

// False when the system refuses to start it.
bool startWinsock();

}  // namespace tessel
