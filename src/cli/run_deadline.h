#pragma once

// --deadline: one limit for a whole run of the program, every command and
// every line of a batch in it. A transfer stops at its next record once it
// passes (as on Ctrl+C, with its report); a command never waits past it; a
// command that would start after it is not sent.

#include <chrono>
#include <optional>

namespace tessel::cli {

// Starts the run's clock: the deadline is `seconds` from now. Set once, at
// the start of the program.
void startRunDeadline(double seconds);

bool runDeadlinePassed();

// The time left before the deadline (zero once it passed), or nothing
// without a deadline.
std::optional<std::chrono::milliseconds> runTimeLeft();

}  // namespace tessel::cli
