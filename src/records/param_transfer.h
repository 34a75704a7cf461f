#pragma once

// Reading and saving the parameters of a page in the order the register
// expects them, stopping at the first refusal that matters.

#include <set>
#include <string>
#include <vector>

#include "link/protocol_types.h"
#include "records/command_outcome.h"
#include "records/long_operation.h"
#include "records/param_table.h"

namespace tessel {

class TFiscalDevice;

enum class TStepRule {
    always,
    manualDstOnly,           // only while automatic summer time is off
    servicePasswordAllowed,  // "service password needed" does not end a save
};

struct TParamStep {
    std::string id;
    TStepRule rule = TStepRule::always;
};

// The orders of the two pages; the paper size only on the QN-12, the Wi-Fi
// rows the table holds.
std::vector<TParamStep> paramsReadSteps(bool paperSize);
std::vector<TParamStep> paramsSaveSteps(bool paperSize);
std::vector<TParamStep> commsReadSteps();
std::vector<TParamStep> commsSaveSteps(int wifiRows);
// The surcharge and discount keys: flags, then sums and percentages.
std::vector<TParamStep> correctionsSteps();

// A refusal that did not end the save.
struct TParamRefusal {
    std::string id;
    CommandOutcome outcome;
};

struct TParamRun {
    CommandOutcome outcome;  // the command that ended the run, else the last one
    // A command failed, or its answer could not be read (outcome.unreadable):
    // failedParameter and outcome say which.
    bool failed = false;
    std::string failedParameter;
    std::string malformed;  // an entry refused before anything was sent
    std::vector<TParamRefusal> refused;
    int commands = 0;

    bool completed() const { return !failed && malformed.empty(); }
    // Completed and every setting taken.
    bool allSaved() const { return completed() && refused.empty(); }
};

// Reads each step into `values`; the observer hears a step after each command.
TParamRun readParams(TFiscalDevice& device, const std::vector<TParamStep>& steps,
                     TParamValues& values, TOperationObserver& observer);

// The device parameters are saved with this many attempts per command: the
// register may be busy printing while it takes them.
inline constexpr int kParamsSaveRepeatCount = 900;

struct TParamSaveOptions {
    int repeatCount = 1;  // attempts per command while saving, 1 again afterwards
    // Written after every other step: settings that change the link in use.
    std::set<std::string> last;
};

// Refuses a malformed entry before sending; otherwise writes each step with
// a value (a list without a selection is skipped).
TParamRun saveParams(TFiscalDevice& device, const std::vector<TParamStep>& steps,
                     const TParamValues& values, TOperationObserver& observer,
                     const TParamSaveOptions& options = {});

// The ids among the steps whose new value changes the link the tool uses
// now (`type`), compared with what the register holds (`current`).
std::set<std::string> linkChanges(const std::vector<TParamStep>& steps, const TParamValues& current,
                                  const TParamValues& values, TCommunicationType type);

// Every id of the steps, once each.
std::vector<std::string> stepIds(const std::vector<TParamStep>& steps);

}  // namespace tessel
