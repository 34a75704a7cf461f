#include "cli/progress.h"

#include <unistd.h>

#include <csignal>
#include <ostream>

namespace tessel::cli {

namespace {

constexpr auto kRepaintInterval = std::chrono::milliseconds(33);

volatile std::sig_atomic_t gInterrupted = 0;
struct sigaction gPrevious {};

extern "C" void onInterrupt(int) {
    gInterrupted = 1;
}

}  // namespace

TCliObserver::TCliObserver(std::ostream& err, std::string verb)
    : TCliObserver(err, std::move(verb), ::isatty(STDERR_FILENO) == 1) {}

TCliObserver::TCliObserver(std::ostream& err, std::string verb, bool showProgress)
    : fErr(err), fVerb(std::move(verb)), fTerminal(showProgress) {
    gInterrupted = 0;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // The command on the wire finishes; the loop stops before the next one.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, &gPrevious);
}

TCliObserver::~TCliObserver() {
    ::sigaction(SIGINT, &gPrevious, nullptr);
    if (fShown) fErr << '\n' << std::flush;
}

void TCliObserver::progressStart(int maximum, int position) {
    fMaximum = maximum;
    fPosition = position;
    show(false);
}

void TCliObserver::progressStep() {
    ++fPosition;
    show(fPosition == fMaximum);
}

bool TCliObserver::stopRequested() {
    return gInterrupted != 0;
}

void TCliObserver::setDetail(std::string detail) {
    fDetail = std::move(detail);
    show(false);
}

void TCliObserver::show(bool force) {
    if (!fTerminal) return;
    const auto now = std::chrono::steady_clock::now();
    if (!force && fShown && now - fLastShown < kRepaintInterval) return;
    fLastShown = now;
    fShown = true;
    fErr << '\r' << fVerb << ' ' << fPosition << '/' << fMaximum;
    if (!fDetail.empty()) fErr << ", " << fDetail;
    fErr << std::flush;
}

}  // namespace tessel::cli
