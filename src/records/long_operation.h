#pragma once

namespace tessel {

// What an operation over many records is given by whoever runs it: a gauge
// to advance and a stop request to poll before each record. The window binds
// them to a page's gauge and Stop control.
class TOperationObserver {
public:
    virtual ~TOperationObserver() = default;
    virtual void progressStart(int maximum, int position) = 0;
    virtual void progressStep() = 0;
    // True ends the operation before the next record.
    virtual bool stopRequested() = 0;
};

// An observer that never stops and shows nothing.
class TQuietObserver : public TOperationObserver {
public:
    void progressStart(int, int) override {}
    void progressStep() override {}
    bool stopRequested() override { return false; }
};

}  // namespace tessel
