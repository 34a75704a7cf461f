/*
 * Brackets a long operation: the constructor turns the shell's commands off, clears the stop token
 * and can lock navigation; the destructor unlocks navigation and turns commands on. Gauge calls do
 * nothing without a gauge.
 */
#include "app/pages/page_operation.h"

#include <QProgressBar>

#include "app/pages/shell.h"

namespace tessel {

TPageOperation::TPageOperation(TShell& shell, QProgressBar* gauge, bool lockNavigation)
    : fShell(shell), fGauge(gauge), fLockNavigation(lockNavigation) {
    fShell.OpraviControlite(false);
    // Clearing the token here keeps a stop from an earlier operation from ending this one.
    fShell.stopToken().clear();
    if (fLockNavigation) fShell.setNavigationEnabled(false);
}

TPageOperation::~TPageOperation() {
    if (fLockNavigation) fShell.setNavigationEnabled(true);
    fShell.OpraviControlite(true);
}

void TPageOperation::progressStart(int maximum, int position) {
    if (fGauge == nullptr) return;
    fGauge->setMaximum(maximum);
    fGauge->setValue(position);
}

void TPageOperation::progressStep() {
    if (fGauge != nullptr) fGauge->setValue(fGauge->value() + 1);
}

bool TPageOperation::stopRequested() {
    return fShell.stopToken().poll();
}

}  // namespace tessel
