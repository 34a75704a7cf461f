#pragma once

// The system's part of a transfer's progress: whether stderr is a terminal,
// and Ctrl+C caught while a transfer runs.

namespace tessel::cli {

bool stderrIsTerminal();

// From catchInterrupt until releaseInterrupt, Ctrl+C only sets the flag that
// interruptRequested reads; catchInterrupt clears it. SIGTERM counts as Ctrl+C.
void catchInterrupt();
void releaseInterrupt();
bool interruptRequested();

}  // namespace tessel::cli
