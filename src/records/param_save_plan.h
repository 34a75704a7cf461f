#pragma once

// A save of settings as one plan, the same for the window and the command
// line: the entries checked and the register's link settings compared before
// anything is written, so the caller asks once and then runs it.

#include <optional>
#include <string>
#include <vector>

#include "records/param_transfer.h"

namespace tessel {

struct TParamSavePlan {
    std::vector<TParamStep> steps;
    TParamValues values;
    // options.last: the settings that change the link in use, written last.
    TParamSaveOptions options;
    // An entry that cannot be sent: nothing may be written.
    std::optional<std::string> refusal;
    // Reading the register's link settings; when it failed nothing is written.
    TParamRun linkRead;

    bool ready() const { return !refusal && !linkRead.failed; }
    bool changesLink() const { return !options.last.empty(); }
    // "CAPTION VALUE, ..." of the link settings that change.
    std::string linkChangeText() const;
};

// Checks the entries and, when the steps set a link the device may be using,
// reads the register's link settings (nothing else is sent).
TParamSavePlan planParamSave(TFiscalDevice& device, std::vector<TParamStep> steps,
                             TParamValues values, int repeatCount = 1);

// The run of a plan, its refusals sorted the way they are shown.
struct TParamSaveOutcome {
    TParamRun run;
    // Settings the register refused, other than for want of the service password.
    std::vector<TParamRefusal> rejected;
    // Settings refused because the register asks for the service password.
    std::vector<TParamRefusal> passwordNeeded;
    // The run failed at a setting where the register may ask for the service
    // password (the APN and Wi-Fi settings): a note, not an alarm.
    bool failedWherePasswordMayBeAsked = false;

    bool saved() const { return run.completed(); }
};

// Writes a ready plan; an unready one is refused without sending.
TParamSaveOutcome runParamSave(TFiscalDevice& device, const TParamSavePlan& plan,
                               TOperationObserver& observer);

}  // namespace tessel
