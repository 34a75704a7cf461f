#include <unistd.h>

#include <csignal>

#include "cli/interrupt.h"

namespace tessel::cli {

namespace {

volatile std::sig_atomic_t gInterrupted = 0;
struct sigaction gPrevious {};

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
    ::sigaction(SIGINT, &action, &gPrevious);
}

void releaseInterrupt() {
    ::sigaction(SIGINT, &gPrevious, nullptr);
}

bool interruptRequested() {
    return gInterrupted != 0;
}

}  // namespace tessel::cli
