/*
 * Prepares a settings save and then runs it. planParamSave first refuses a malformed entry. If
 * there is none, it reads the register's link settings and stores the ids whose change would alter
 * the link in use in options.last. runParamSave writes only a ready plan through saveParams, then
 * sorts each refusal into a password-needed list or a rejected list.
 */
#include "records/param_save_plan.h"

#include <stdexcept>

#include "errors/error_codes.h"
#include "records/param_link.h"

namespace tessel {

namespace {

// From the APN writes on, the register may ask for the service password.
bool passwordMayBeAsked(const std::string& id) {
    // The table spells the Wi-Fi prefix both as "WLAN" and as "WLan" (WLan_MAC), so both are
    // matched; starts_with compares case by case.
    return id.starts_with("APN") || id.starts_with("WLAN") || id.starts_with("WLan");
}

}  // namespace

std::string TParamSavePlan::linkChangeText() const {
    return tessel::linkChangeText(options.last, values);
}

TParamSavePlan planParamSave(TFiscalDevice& device, std::vector<TParamStep> steps,
                             TParamValues values, int repeatCount) {
    // repeatCount goes into the save options with an empty last set; refusal and linkRead start
    // empty.
    TParamSavePlan plan{std::move(steps), std::move(values), {repeatCount, {}}, {}, {}};
    plan.refusal = malformedEntry(stepIds(plan.steps), plan.values);
    // A malformed entry stops planning before anything is sent, so the link read is skipped and
    // linkRead keeps its default.
    if (plan.refusal) return plan;
    TLinkCheck link = checkLinkChanges(device, plan.steps, plan.values);
    plan.linkRead = std::move(link.read);
    plan.options.last = std::move(link.changes);
    return plan;
}

TParamSaveOutcome runParamSave(TFiscalDevice& device, const TParamSavePlan& plan,
                               TOperationObserver& observer) {
    // A plan with a refusal or a failed link read throws here instead of writing anything.
    if (!plan.ready()) throw std::logic_error("runParamSave: the plan is not ready");
    TParamSaveOutcome outcome;
    outcome.run = saveParams(device, plan.steps, plan.values, observer, plan.options);
    // Each refusal lands in exactly one list, chosen by whether its code is the service-password
    // error.
    for (TParamRefusal& r : outcome.run.refused)
        (r.outcome.code == err::kServicePasswordNeeded ? outcome.passwordNeeded : outcome.rejected)
            .push_back(r);
    // This is true only when the run failed and the failing parameter starts with an APN or Wi-Fi
    // prefix.
    outcome.failedWherePasswordMayBeAsked =
        outcome.run.failed && passwordMayBeAsked(outcome.run.failedParameter);
    return outcome;
}

}  // namespace tessel
