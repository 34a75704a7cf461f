#include <io.h>

#include <csignal>
#include <cstdio>

#include "cli/interrupt.h"

namespace tessel::cli {

// The C runtime turns Ctrl+C in the console into SIGINT.

namespace {

volatile std::sig_atomic_t gInterrupted = 0;
void (*gPrevious)(int) = SIG_DFL;

extern "C" void onInterrupt(int) {
    gInterrupted = 1;
    // The handler is reset before it runs: catch the next one too.
    std::signal(SIGINT, onInterrupt);
}

}  // namespace

bool stderrIsTerminal() {
    return ::_isatty(::_fileno(stderr)) != 0;
}

void catchInterrupt() {
    gInterrupted = 0;
    gPrevious = std::signal(SIGINT, onInterrupt);
}

void releaseInterrupt() {
    std::signal(SIGINT, gPrevious == SIG_ERR ? SIG_DFL : gPrevious);
}

bool interruptRequested() {
    return gInterrupted != 0;
}

}  // namespace tessel::cli
