/*
 * Shows a transfer's progress on stderr and answers its stop checks. Steps update a count that is
 * repainted over one line, at a limited rate. A stop is requested when an interrupt was caught or
 * the run's deadline has passed. The constructor catches interrupts and the destructor releases
 * them, ending a shown line with a newline.
 */
#include "cli/progress.h"

#include <ostream>

#include "cli/interrupt.h"
#include "cli/run_deadline.h"

namespace tessel::cli {

namespace {

// 33 ms limits repaints to about 30 a second.
constexpr auto kRepaintInterval = std::chrono::milliseconds(33);

}  // namespace

TCliObserver::TCliObserver(std::ostream& err, std::string verb)
    : TCliObserver(err, std::move(verb), stderrIsTerminal()) {}

TCliObserver::TCliObserver(std::ostream& err, std::string verb, bool showProgress)
    : fErr(err), fVerb(std::move(verb)), fTerminal(showProgress) {
    catchInterrupt();
}

TCliObserver::~TCliObserver() {
    releaseInterrupt();
    if (fShown) fErr << '\n' << std::flush;
}

void TCliObserver::progressStart(int maximum, int position) {
    fMaximum = maximum;
    fPosition = position;
    show(false);
}

void TCliObserver::progressStep() {
    ++fPosition;
    // The final step is forced so the full count shows even inside the repaint interval.
    show(fPosition == fMaximum);
}

bool TCliObserver::stopRequested() {
    if (interruptRequested()) return true;
    if (!runDeadlinePassed()) return false;
    if (!fDeadlineSaid)
        fErr << (fShown ? "\n" : "") << "the run's --deadline has passed; stopping\n";
    // Cleared so the destructor adds no second newline after the deadline message, which is
    // printed only once.
    fShown = false;
    fDeadlineSaid = true;
    return true;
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
    // '\r' returns to the line's start so each repaint covers the last.
    fErr << '\r' << fVerb << ' ' << fPosition << '/' << fMaximum;
    if (!fDetail.empty()) fErr << ", " << fDetail;
    fErr << std::flush;
}

}  // namespace tessel::cli
