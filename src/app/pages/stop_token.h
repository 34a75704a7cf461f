#pragma once

namespace tessel {

// The Stop request of the running operation. Polling first lets the window
// handle pending input, so a click on Stop is seen between two records; the
// poll that sees the request takes it.
class TStopToken {
public:
    void request() { fRequested = true; }
    void clear() { fRequested = false; }
    bool poll();

private:
    bool fRequested = false;
};

}  // namespace tessel
