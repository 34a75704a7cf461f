#pragma once

#include "records/long_operation.h"

class QProgressBar;

namespace tessel {

class TShell;

// One long operation of a page, from start to end: the showing page's
// commands off, the tree off when asked and the stop token cleared; at the
// end, however it ends, the tree and the commands on again. It advances the
// page's gauge and polls the stop token for the operation it is given to.
class TPageOperation : public TOperationObserver {
public:
    TPageOperation(TShell& shell, QProgressBar* gauge, bool lockNavigation);
    ~TPageOperation() override;
    TPageOperation(const TPageOperation&) = delete;
    TPageOperation& operator=(const TPageOperation&) = delete;

    void progressStart(int maximum, int position) override;
    void progressStep() override;
    bool stopRequested() override;

private:
    TShell& fShell;
    QProgressBar* fGauge;
    bool fLockNavigation;
};

}  // namespace tessel
