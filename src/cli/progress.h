#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

#include "records/long_operation.h"

namespace tessel::cli {

// A transfer's progress, when shown (stderr is a terminal), at most about 30
// times a second, each line over the last; and Ctrl+C as its Stop: the
// signal is caught while the observer lives and ends the transfer between
// two articles; so does the run's --deadline.
class TCliObserver : public TOperationObserver {
public:
    TCliObserver(std::ostream& err, std::string verb, bool showProgress);
    // Shown exactly when stderr is a terminal.
    TCliObserver(std::ostream& err, std::string verb);
    ~TCliObserver() override;
    TCliObserver(const TCliObserver&) = delete;
    TCliObserver& operator=(const TCliObserver&) = delete;

    void progressStart(int maximum, int position) override;
    void progressStep() override;
    bool stopRequested() override;
    // Shown after the count ("12 lines").
    void setDetail(std::string detail);

private:
    void show(bool force);

    std::ostream& fErr;
    std::string fVerb;
    bool fTerminal;
    int fMaximum = 0;
    int fPosition = 0;
    std::string fDetail;
    bool fShown = false;
    bool fDeadlineSaid = false;
    std::chrono::steady_clock::time_point fLastShown;
};

}  // namespace tessel::cli
