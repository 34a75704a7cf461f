/*
 * Builds the ordered step lists for the parameters, communications and corrections pages, and runs
 * them against the register one parameter command at a time. readParams reads each step into the
 * values map. saveParams first rejects a malformed entry, then writes each step that has a value,
 * with the ids in options.last moved to the end and the attempt count raised for the whole save.
 * Both skip the manual summer-time step while DaylightSavingMinutes is checked. Both stop at a
 * step the parameter table does not know, or at a refusal that is not tolerated, and record the
 * result in TParamRun. linkChanges tells which steps would change the serial or TCP link in use.
 */
#include "records/param_transfer.h"

#include <algorithm>

#include "device/fiscal_device.h"
#include "errors/error_codes.h"
#include "errors/error_text.h"
#include "link/commands.h"
#include "util/answer_field.h"

namespace tessel {

namespace {

// Each id becomes a step with the default rule, always.
std::vector<TParamStep> plain(std::initializer_list<const char*> ids) {
    std::vector<TParamStep> steps;
    for (const char* id : ids) steps.push_back({id});
    return steps;
}

void append(std::vector<TParamStep>& to, const std::vector<TParamStep>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// indexed("APN", 1) gives "APN[1]", the form the table's ids take for repeated parameters.
std::string indexed(const char* name, int index) {
    return std::string(name) + "[" + std::to_string(index) + "]";
}

// Six steps, row 0 before row 1: device, baud rate and protocol for each row.
void addDevicePorts(std::vector<TParamStep>& steps) {
    for (int i = 0; i < 2; ++i)
        for (const char* name : {"ComPortDevice", "ComPortBaudRate", "ComPortProtocol"})
            steps.push_back({indexed(name, i)});
}

// The register is left with its former attempt count however a save ends.
class TRepeatCount {
public:
    // The count is set on construction, and the destructor sets it to 1 whatever it was before, on
    // every return from saveParams. Copying is deleted so that only one object does the reset.
    TRepeatCount(TFiscalDevice& device, int count) : fDevice(device) {
        fDevice.setRepeatCount(count);
    }
    ~TRepeatCount() { fDevice.setRepeatCount(1); }
    TRepeatCount(const TRepeatCount&) = delete;
    TRepeatCount& operator=(const TRepeatCount&) = delete;

private:
    TFiscalDevice& fDevice;
};

// Manual summer time counts as on when DaylightSavingMinutes has no entry or is not checked. Every
// step list puts DaylightSavingMinutes just before ManualDstStayOnSummerTime, so a read decides
// with the value fetched a moment earlier.
bool manualDst(const TParamValues& values) {
    const auto v = values.find("DaylightSavingMinutes");
    return v == values.end() || !v->second.checked;
}

// A step the table does not know ends the run before its command, as an
// invalid parameter; the steps come from this code, so it is a slip of ours.
const TParamDescription* describe(const TParamStep& step, TParamRun& run) {
    // On failure no command was sent, so commands stays unchanged, and the outcome is reset so
    // that no earlier answer is left in it.
    const TParamDescription* p = findParam(step.id);
    if (!p) {
        run.failed = true;
        run.failedParameter = step.id;
        run.outcome = CommandOutcome{};
        run.outcome.code = err::kInvalidParameter;
        run.outcome.message = errorText_ByCode(err::kInvalidParameter, TErrorLanguages::English);
    }
    return p;
}

// One write; true when the save goes on.
bool writeStep(TFiscalDevice& device, const TParamStep& step, const TParamValues& values,
               TParamRun& run) {
    const TParamDescription* described = describe(step, run);
    if (!described) return false;
    const TParamDescription& p = *described;
    const auto value = values.find(p.id);
    // A step with no entry, or one for which parameterText gives no text, sends nothing and lets
    // the save go on.
    if (value == values.end()) return true;
    const auto text = parameterText(p, value->second);
    if (!text) return true;
    // The count grows for every command sent, refused ones included.
    run.outcome = runCommand(device, cmd::kParameter, paramWriteText(p, *text));
    ++run.commands;
    if (run.outcome.succeeded()) return true;
    // A refusal is tolerated when the parameter's result is unchecked, or when a
    // servicePasswordAllowed step gets "service password needed". The refusal is listed in
    // run.refused and stays in run.outcome, and any other refusal ends the save.
    const bool tolerated = p.resultUnchecked || (step.rule == TStepRule::servicePasswordAllowed &&
                                                 run.outcome.code == err::kServicePasswordNeeded);
    if (tolerated) {
        run.refused.push_back({p.id, run.outcome});
        return true;
    }
    run.failed = true;
    run.failedParameter = p.id;
    return false;
}

}  // namespace

std::vector<TParamStep> paramsReadSteps(bool paperSize) {
    // On the QN-12 the paper size comes first. Without it the list starts at SDC_Buyer_checks.
    std::vector<TParamStep> steps = paperSize ? plain({"PrintColumns"}) : plain({});
    append(steps,
           plain({"SDC_Buyer_checks", "NetInterfaceToUse", "EcrReceivedAmount",
                  "EcrPluTurnRepShort", "STLobligation", "EcrPrintNonFiscalPrintouts",
                  "EcrPluStockControl", "EcrControlCashInSafe", "AutoPowerOffAfterZ",
                  "PrintOperatorName", "PrnQuality", "BarcodePrint", "DaylightSavingMinutes"}));
    steps.push_back({"ManualDstStayOnSummerTime", TStepRule::manualDstOnly});
    append(steps, plain({"EcrNumberBarcode", "EcrLogNumber", "BkLight_AutoOff", "AutoPowerOff",
                         "EcrWithPasswords", "EcrAskForPassword", "EcrSafeOpening",
                         "EcrConnectedOperReport", "EcrConnectedPluSalesReport",
                         "EcrPluDailyClearing", "FlushAtEndOnly", "RegModeOnIdle"}));
    return steps;
}

std::vector<TParamStep> paramsSaveSteps(bool paperSize) {
    // The save order differs from the read order. DaylightSavingMinutes again sits just before the
    // manual summer-time step, which depends on it.
    std::vector<TParamStep> steps = paperSize ? plain({"PrintColumns"}) : plain({});
    append(steps, plain({"SDC_Buyer_checks", "DaylightSavingMinutes"}));
    steps.push_back({"ManualDstStayOnSummerTime", TStepRule::manualDstOnly});
    append(steps, plain({"NetInterfaceToUse",      "PrnQuality",
                         "EcrPluTurnRepShort",     "EcrReceivedAmount",
                         "STLobligation",          "EcrPrintNonFiscalPrintouts",
                         "EcrPluStockControl",     "EcrControlCashInSafe",
                         "AutoPowerOffAfterZ",     "PrintOperatorName",
                         "RegModeOnIdle",          "EcrNumberBarcode",
                         "BarcodePrint",           "EcrAskForPassword",
                         "EcrConnectedOperReport", "EcrConnectedPluSalesReport",
                         "EcrPluDailyClearing",    "EcrLogNumber",
                         "EcrWithPasswords",       "EcrSafeOpening",
                         "AutoPowerOff",           "BkLight_AutoOff",
                         "FlushAtEndOnly"}));
    return steps;
}

// Both "PC" speed lists show the one FpComBaudRate, so it is read and
// written once, at the first of its two places.
std::vector<TParamStep> commsReadSteps() {
    std::vector<TParamStep> steps = plain({"FpComPort", "FpComBaudRate"});
    addDevicePorts(steps);
    steps.push_back({"MainInterfaceType"});
    for (int i = 0; i < 2; ++i)
        for (const char* name : {"APN", "APN_User", "APN_Pass"})
            steps.push_back({indexed(name, i)});
    append(steps, plain({"LANport_fpCommands",
                         "LanMAC",
                         "DHCPenable",
                         "LAN_IP",
                         "LAN_NetMask",
                         "LAN_Gateway",
                         "LAN_PriDNS",
                         "LAN_SecDNS",
                         "BthEnable",
                         "BthDiscoverability",
                         "BthPairing",
                         "BthPinCode",
                         "BthVersion",
                         "BthAddress",
                         "WLan_MAC",
                         "WLAN_DHCPenable",
                         "WLAN_IP",
                         "WLAN_NetMask",
                         "WLAN_Gateway",
                         "WLAN_PriDNS",
                         "WLAN_SecDNS"}));
    // All kWifiRows SSID and password pairs are read, whatever the caller will later save.
    for (int i = 0; i < kWifiRows; ++i) {
        steps.push_back({wifiSsidId(i)});
        steps.push_back({wifiPasswordId(i)});
    }
    return steps;
}

std::vector<TParamStep> commsSaveSteps(int wifiRows) {
    std::vector<TParamStep> steps = plain({"FpComPort", "FpComBaudRate"});
    addDevicePorts(steps);
    append(steps, plain({"MainInterfaceType", "DHCPenable", "LANport_fpCommands", "LAN_IP",
                         "LAN_NetMask", "LAN_Gateway", "LAN_PriDNS", "LAN_SecDNS", "LanMAC",
                         "BthEnable", "BthDiscoverability", "BthPairing", "BthPinCode", "APN[0]",
                         "APN_User[0]", "APN_Pass[0]", "APN[1]"}));
    // Only this step tolerates "service password needed". Every other refusal in the list ends the
    // save.
    steps.push_back({"APN_User[1]", TStepRule::servicePasswordAllowed});
    append(steps, plain({"APN_Pass[1]", "WLAN_DHCPenable", "WLAN_IP", "WLAN_NetMask",
                         "WLAN_Gateway", "WLAN_PriDNS", "WLAN_SecDNS"}));
    // The rows saved are capped at kWifiRows, and a zero or negative count saves no Wi-Fi row.
    // WLan_MAC is written after them, last in the list.
    for (int i = 0; i < std::min(wifiRows, kWifiRows); ++i) {
        steps.push_back({wifiSsidId(i)});
        steps.push_back({wifiPasswordId(i)});
    }
    steps.push_back({"WLan_MAC"});
    return steps;
}

std::vector<TParamStep> correctionsSteps() {
    return plain({"KeyNDB_forbidden", "KeyOTS_forbidden", "KeyNDB_value", "KeyNDB_percentage",
                  "KeyOTS_value", "KeyOTS_percentage"});
}

TParamRun readParams(TFiscalDevice& device, const std::vector<TParamStep>& steps,
                     TParamValues& values, TOperationObserver& observer) {
    TParamRun run;
    // The total counts every step, skipped manual summer-time steps too, though only the commands
    // that complete advance the progress.
    observer.progressStart(static_cast<int>(steps.size()), 0);
    for (const TParamStep& step : steps) {
        if (step.rule == TStepRule::manualDstOnly && !manualDst(values)) continue;
        const TParamDescription* described = describe(step, run);
        if (!described) return run;
        const TParamDescription& p = *described;
        run.outcome = runCommand(device, cmd::kParameter, paramReadText(p));
        ++run.commands;
        if (run.outcome.succeeded()) {
            // The value is taken from field 1 of the TAB-separated answer. An answer that cannot
            // be parsed turns the successful outcome into an unreadable one, which ends the run
            // below.
            auto value = readControlValue(p, get_AnswerField(u'\t', 1, run.outcome.answer));
            if (!value)
                run.outcome = unreadableAnswer(std::move(run.outcome), value.fault());
            else
                values[p.id] = *value;
        }
        // Values read by earlier steps stay in the map when the run stops here.
        if (!run.outcome.succeeded()) {
            run.failed = true;
            run.failedParameter = p.id;
            return run;
        }
        observer.progressStep();
    }
    return run;
}

TParamRun saveParams(TFiscalDevice& device, const std::vector<TParamStep>& steps,
                     const TParamValues& values, TOperationObserver& observer,
                     const TParamSaveOptions& options) {
    TParamRun run;
    // Every entry is checked before TRepeatCount is made, so a malformed entry sends nothing and
    // leaves the attempt count alone.
    if (const auto refusal = malformedEntry(stepIds(steps), values)) {
        run.malformed = *refusal;
        return run;
    }
    TRepeatCount repeat(device, options.repeatCount);
    // The order is stable in both halves. With steps A, B, C and last {A}, the writes go B, C, A.
    std::vector<const TParamStep*> order;
    for (const TParamStep& step : steps)
        if (!options.last.contains(step.id)) order.push_back(&step);
    for (const TParamStep& step : steps)
        if (options.last.contains(step.id)) order.push_back(&step);
    observer.progressStart(static_cast<int>(order.size()), 0);
    for (const TParamStep* step : order) {
        // The manual summer-time step follows the entry about to be saved, not what the register
        // currently holds.
        if (step->rule == TStepRule::manualDstOnly && !manualDst(values)) continue;
        if (!writeStep(device, *step, values, run)) return run;
        observer.progressStep();
    }
    return run;
}

std::set<std::string> linkChanges(const std::vector<TParamStep>& steps, const TParamValues& current,
                                  const TParamValues& values, TCommunicationType type) {
    // Only a serial or TCP/IP connection has a link to protect. Any other type gives no changes.
    const TLinkUse inUse = type == TCommunicationType::ct_RS232   ? TLinkUse::serial
                           : type == TCommunicationType::ct_TCPIP ? TLinkUse::tcp
                                                                  : TLinkUse::none;
    std::set<std::string> changes;
    if (inUse == TLinkUse::none) return changes;
    for (const TParamStep& step : steps) {
        const TParamDescription* described = findParam(step.id);
        // Steps unknown to the table are passed over here without failing, as are parameters that
        // belong to the other link.
        if (!described || (described->link != inUse && described->link != TLinkUse::both)) continue;
        const TParamDescription& p = *described;
        const auto now = current.find(p.id);
        const auto next = values.find(p.id);
        if (now == current.end() || next == values.end()) continue;
        const auto nextText = parameterText(p, next->second);
        // The texts the command would send are compared, so two entries that give the same text
        // are no change. A new entry with no text, or one with no current value, never counts.
        if (nextText && nextText != parameterText(p, now->second)) changes.insert(p.id);
    }
    return changes;
}

std::vector<std::string> stepIds(const std::vector<TParamStep>& steps) {
    std::vector<std::string> ids;
    for (const TParamStep& step : steps)
        if (std::find(ids.begin(), ids.end(), step.id) == ids.end()) ids.push_back(step.id);
    return ids;
}

}  // namespace tessel
