#include <io.h>

#include <csignal>
#include <cstdio>

#include "cli/interrupt.h"

namespace tessel::cli {

// The C runtime turns Ctrl+C in the console into SIGINT.

namespace {

volatile std::sig_atomic_t gInterrupted = 0;
void (*gPrevious[2])(int) = {SIG_DFL, SIG_DFL};
// SIGTERM ends a transfer as Ctrl+C does, with its report.
constexpr int kStopSignals[] = {SIGINT, SIGTERM};

extern "C" void onInterrupt(int signal) {
    gInterrupted = 1;
    // The handler is reset before it runs: catch the next one too.
    std::signal(signal, onInterrupt);
}

}  // namespace

bool stderrIsTerminal() {
    return ::_isatty(::_fileno(stderr)) != 0;
}

void catchInterrupt() {
    gInterrupted = 0;
    for (int i = 0; i < 2; ++i) gPrevious[i] = std::signal(kStopSignals[i], onInterrupt);
}

void releaseInterrupt() {
    for (int i = 0; i < 2; ++i)
        std::signal(kStopSignals[i], gPrevious[i] == SIG_ERR ? SIG_DFL : gPrevious[i]);
}

bool interruptRequested() {
    return gInterrupted != 0;
}

}  // namespace tessel::cli
