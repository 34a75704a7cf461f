#include <unistd.h>

#include <csignal>
#include <iterator>

#include "cli/interrupt.h"

namespace tessel::cli {

namespace {

volatile std::sig_atomic_t gInterrupted = 0;
// SIGTERM (a service manager, `kill`, `timeout`) ends a transfer as Ctrl+C
// does, with its report, instead of killing it silently half-way.
constexpr int kStopSignals[] = {SIGINT, SIGTERM};
struct sigaction gPrevious[std::size(kStopSignals)]{};

extern "C" void onInterrupt(int) {
    gInterrupted = 1;
}

}  // namespace

bool stderrIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

void catchInterrupt() {
    gInterrupted = 0;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // The command on the wire finishes; the loop stops before the next one.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
        ::sigaction(kStopSignals[i], &action, &gPrevious[i]);
}

void releaseInterrupt() {
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
        ::sigaction(kStopSignals[i], &gPrevious[i], nullptr);
}

bool interruptRequested() {
    return gInterrupted != 0;
}

}  // namespace tessel::cli
