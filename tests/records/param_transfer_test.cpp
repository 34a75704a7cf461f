// Reading and saving the parameter pages against the simulator, over loopback TCP.
#include "records/param_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "errors/error_codes.h"
#include "sim_device_test.h"

namespace tessel {
namespace {

// Runs `onStep` after each parameter, so a test can make the register
// refuse the next one.
class StepObserver : public TOperationObserver {
public:
    // Progress totals are ignored; only the per-parameter steps matter to these tests.
    void progressStart(int, int) override {}
    // steps is counted before the callback, so onStep sees 1 after the first parameter, 2 after
    // the second, and so on.
    void progressStep() override {
        ++steps;
        if (onStep) onStep(steps);
    }
    // Never asking to stop lets each run end only by completing or by a refusal.
    bool stopRequested() override { return false; }

    int steps = 0;
    // Empty by default; refuseAfter sets it.
    std::function<void(int)> onStep;
};

TControlValue text(std::string t) {
    return {false, -1, std::move(t)};
}

class ParamTransferTest : public SimDeviceTest {
protected:
    // The register refuses the parameter after the n-th step.
    void refuseAfter(StepObserver& observer, int n, std::int32_t code = err::kElementNotFound) {
        // The fault is queued when step n finishes, so the simulator refuses the next command: n =
        // 4 makes the fifth parameter fail. The lambda captures this, so the observer must not
        // outlive the fixture.
        observer.onStep = [this, n, code](int step) {
            if (step == n) simulator.faults().queue({sim::FaultKind::deviceError, code});
        };
    }
    // Each read starts from an empty value map and a fresh observer. On failure, the message names
    // the parameter that stopped the run.
    TParamValues readAll(const std::vector<TParamStep>& steps) {
        TParamValues values;
        StepObserver observer;
        const TParamRun run = readParams(module.fDevice, steps, values, observer);
        EXPECT_TRUE(run.completed()) << run.failedParameter << ": " << run.outcome.message;
        return values;
    }
    // Gives the step's index, or steps.size() if the id is absent. Passed to refuseAfter, it
    // refuses exactly that step, since that many steps finish before it.
    static int position(const std::vector<TParamStep>& steps, const std::string& id) {
        const auto at = std::find_if(steps.begin(), steps.end(),
                                     [&](const TParamStep& s) { return s.id == id; });
        return static_cast<int>(at - steps.begin());
    }
};

TEST_F(ParamTransferTest, SavedParametersReadBackAndAutomaticSummerTimeSkipsTheManualChoice) {
    // With the factory's 60 minutes of daylight saving, the read skips the manual summer-time
    // choice, so it never enters the map.
    TParamValues values = readAll(paramsReadSteps(true));
    EXPECT_FALSE(values.contains("ManualDstStayOnSummerTime")) << "the factory has 60 minutes";
    values["PrintColumns"].index = 1;
    values["EcrLogNumber"] = text("17");
    values["EcrNumberBarcode"].index = 2;
    // The manual choice is set here, yet it is stored as "0" below, because the save also skips it
    // while the minutes stay at 60.
    values["ManualDstStayOnSummerTime"].index = 1;
    StepObserver observer;
    const TParamRun run =
        saveParams(module.fDevice, paramsSaveSteps(true), values, observer, {900, {}});
    EXPECT_TRUE(run.allSaved()) << run.failedParameter << ": " << run.outcome.message;
    // PrintColumns item 1 is written as 48, and EcrNumberBarcode item 2 as 3, the same mappings
    // the table test traces.
    EXPECT_EQ(stored("PrintColumns"), "48");
    EXPECT_EQ(stored("EcrNumberBarcode"), "3");
    EXPECT_EQ(stored("ManualDstStayOnSummerTime"), "0");
    EXPECT_EQ(module.fDevice.repeatCount(), 1);
    // The skipped choice is dropped so the map matches what the read brings back.
    values.erase("ManualDstStayOnSummerTime");
    EXPECT_EQ(readAll(paramsReadSteps(true)), values);

    // With the minutes unchecked, the save writes "0" and the manual choice is sent too, so it now
    // reads back.
    values["DaylightSavingMinutes"].checked = false;
    values["ManualDstStayOnSummerTime"].index = 1;
    EXPECT_TRUE(saveParams(module.fDevice, paramsSaveSteps(true), values, observer).allSaved());
    EXPECT_EQ(stored("DaylightSavingMinutes"), "0");
    EXPECT_EQ(stored("ManualDstStayOnSummerTime"), "1");
    EXPECT_EQ(readAll(paramsReadSteps(true)), values);
}

TEST_F(ParamTransferTest, ARefusedFifthParameterKeepsTheFirstFour) {
    TParamValues values = readAll(paramsReadSteps(false));
    values["SDC_Buyer_checks"].checked = true;
    values["DaylightSavingMinutes"].checked = false;
    values["ManualDstStayOnSummerTime"].index = 1;
    values["NetInterfaceToUse"].index = 2;
    values["PrnQuality"].index = 9;
    values["EcrPluTurnRepShort"].index = 1;
    StepObserver observer;
    // Refusing after four steps makes PrnQuality, the fifth saved parameter, fail.
    refuseAfter(observer, 4);
    const TParamRun run =
        saveParams(module.fDevice, paramsSaveSteps(false), values, observer, {900, {}});
    EXPECT_TRUE(run.failed);
    EXPECT_FALSE(run.allSaved());
    EXPECT_EQ(run.failedParameter, "PrnQuality");
    EXPECT_EQ(run.outcome.code, err::kElementNotFound);
    // The count of 5 includes the refused command.
    EXPECT_EQ(run.commands, 5);
    EXPECT_EQ(stored("SDC_Buyer_checks"), "1");
    EXPECT_EQ(stored("DaylightSavingMinutes"), "0");
    EXPECT_EQ(stored("ManualDstStayOnSummerTime"), "1");
    EXPECT_EQ(stored("NetInterfaceToUse"), "2");
    // PrnQuality keeps its old "1", and EcrPluTurnRepShort, after it, is never reached and stays
    // "0". The four stored before the refusal remain.
    EXPECT_EQ(stored("PrnQuality"), "1");
    EXPECT_EQ(stored("EcrPluTurnRepShort"), "0");
    EXPECT_EQ(module.fDevice.repeatCount(), 1);
}

TEST_F(ParamTransferTest, ABarcodeCountWithoutSelectionIsNotSentTheRestIs) {
    // "7" matches no barcode item, so the read gives index -1, and the save then leaves the
    // register's value alone.
    simulator.registerState().update(
        [](sim::RegisterState& s) { s.parameters["EcrNumberBarcode"][0] = "7"; });
    TParamValues values = readAll(paramsReadSteps(false));
    EXPECT_EQ(values.at("EcrNumberBarcode").index, -1);
    values["FlushAtEndOnly"].checked = true;
    StepObserver observer;
    const TParamRun run = saveParams(module.fDevice, paramsSaveSteps(false), values, observer);
    EXPECT_TRUE(run.allSaved()) << run.failedParameter << ": " << run.outcome.message;
    // Every step but the manual summer-time choice and the barcode count.
    EXPECT_EQ(run.commands, static_cast<int>(paramsSaveSteps(false).size()) - 2);
    EXPECT_EQ(stored("EcrNumberBarcode"), "7");
    EXPECT_EQ(stored("FlushAtEndOnly"), "1");
}

TEST_F(ParamTransferTest, AWifiReadFailingAtIndexFourKeepsFourRows) {
    // Every SSID gets a name first, so a full read counts all kWifiRows rows.
    for (int i = 0; i < kWifiRows; ++i) {
        simulator.registerState().update([i](sim::RegisterState& s) {
            s.parameters["WLAN_AP_SSID"][i] = "net" + std::to_string(i);
        });
    }
    const std::vector<TParamStep> steps = commsReadSteps();
    EXPECT_EQ(wifiRowCount(readAll(steps)), kWifiRows);

    TParamValues values;
    StepObserver observer;
    // The refusal falls on SSID 4's own step, so the read stops there with rows 0..3 already in
    // values.
    refuseAfter(observer, position(steps, wifiSsidId(4)));
    const TParamRun run = readParams(module.fDevice, steps, values, observer);
    EXPECT_TRUE(run.failed);
    EXPECT_EQ(run.failedParameter, wifiSsidId(4));
    EXPECT_EQ(wifiRowCount(values), 4);
    EXPECT_EQ(values.at(wifiSsidId(3)).text, "net3");
}

// A refused MAC is collected in run.refused, in step order, and the save goes on. The run
// completes, yet allSaved is false, and the later SSID and PIN are stored.
TEST_F(ParamTransferTest, RejectedMacsDoNotStopTheSaveAndAreReportedAtTheEnd) {
    TParamValues values = readAll(commsReadSteps());
    values["LanMAC"] = text("00A0C8000009");
    values["BthPinCode"] = text("4321");
    values[wifiSsidId(0)] = text("home");
    StepObserver observer;
    const TParamRun run =
        saveParams(module.fDevice, commsSaveSteps(wifiRowCount(values)), values, observer);
    EXPECT_TRUE(run.completed()) << run.failedParameter << ": " << run.outcome.message;
    EXPECT_FALSE(run.allSaved());
    // The simulated register takes neither MAC.
    ASSERT_EQ(run.refused.size(), 2U);
    EXPECT_EQ(run.refused[0].id, "LanMAC");
    EXPECT_EQ(run.refused[1].id, "WLan_MAC");
    EXPECT_EQ(stored("BthPinCode"), "4321");
    EXPECT_EQ(stored("WLAN_AP_SSID"), "home");
}

// kServicePasswordNeeded on APN_User[0] fails the run before APN_Pass[1] is written. On
// APN_User[1] the run continues and the password is stored.
TEST_F(ParamTransferTest, OnlyTheSecondApnUserMayAskForTheServicePassword) {
    TParamValues values = readAll(commsReadSteps());
    values["APN_Pass[1]"] = text("secret");
    const std::vector<TParamStep> steps = commsSaveSteps(0);
    struct Case {
        const char* refused;
        bool goesOn;
    };
    for (const Case c : {Case{"APN_User[0]", false}, Case{"APN_User[1]", true}}) {
        // Each case gets its own observer, so the queued refusal counts steps from that save's
        // start.
        StepObserver observer;
        refuseAfter(observer, position(steps, c.refused), err::kServicePasswordNeeded);
        const TParamRun run = saveParams(module.fDevice, steps, values, observer);
        EXPECT_EQ(run.completed(), c.goesOn) << c.refused;
        EXPECT_EQ(run.failed, !c.goesOn) << c.refused;
        EXPECT_EQ(stored("APN_Pass", 1), c.goesOn ? "secret" : "") << c.refused;
    }
}

// The malformed gateway (300 exceeds 255) is found before sending. No command goes out,
// run.malformed names the caption, and BthPinCode keeps the register's "1234".
TEST_F(ParamTransferTest, AMalformedAddressSendsNothing) {
    TParamValues values = readAll(commsReadSteps());
    values["BthPinCode"] = text("4321");
    values["WLAN_Gateway"] = text("10.0.0.300");
    StepObserver observer;
    const TParamRun run = saveParams(module.fDevice, commsSaveSteps(0), values, observer);
    EXPECT_FALSE(run.completed());
    EXPECT_EQ(run.commands, 0);
    EXPECT_NE(run.malformed.find("WiFi: Gateway:"), std::string::npos) << run.malformed;
    EXPECT_EQ(stored("BthPinCode"), "1234");
}

TEST_F(ParamTransferTest, TheLinkInUseIsWrittenLastAndOnlyWhenItChanges) {
    const TParamValues current = readAll(commsReadSteps());
    TParamValues values = current;
    const std::vector<TParamStep> steps = commsSaveSteps(0);
    // With nothing changed there is no link change for either connection type.
    EXPECT_TRUE(linkChanges(steps, current, values, TCommunicationType::ct_TCPIP).empty());
    values["LANport_fpCommands"] = text("4000");
    values["FpComBaudRate"].index = 5;
    // Only the parameter of the link in use counts: the LAN port for TCP/IP and the baud rate for
    // RS232.
    EXPECT_EQ(linkChanges(steps, current, values, TCommunicationType::ct_TCPIP),
              std::set<std::string>{"LANport_fpCommands"});
    EXPECT_EQ(linkChanges(steps, current, values, TCommunicationType::ct_RS232),
              std::set<std::string>{"FpComBaudRate"});
    // The register's PC interface carries both links: LAN to RS232 cuts a TCP/IP link too.
    values["MainInterfaceType"].index = values["MainInterfaceType"].index == 1 ? 4 : 1;
    EXPECT_EQ(linkChanges(steps, current, values, TCommunicationType::ct_TCPIP),
              (std::set<std::string>{"LANport_fpCommands", "MainInterfaceType"}));
    EXPECT_EQ(linkChanges(steps, current, values, TCommunicationType::ct_RS232),
              (std::set<std::string>{"FpComBaudRate", "MainInterfaceType"}));
    // Restored so that the save below changes only the port and the baud rate.
    values["MainInterfaceType"] = current.at("MainInterfaceType");

    // A refusal after the LAN group leaves the port as it was: it comes last.
    StepObserver observer;
    // The minus one accounts for LANport_fpCommands, which precedes BthPinCode in the list but is
    // held back to the end by the {"LANport_fpCommands"} option. One fewer step therefore finishes
    // before BthPinCode, and the refusal lands on it.
    refuseAfter(observer, position(steps, "BthPinCode") - 1);
    const TParamRun run =
        saveParams(module.fDevice, steps, values, observer, {1, {"LANport_fpCommands"}});
    EXPECT_EQ(run.failedParameter, "BthPinCode");
    // The port keeps "3999" because its deferred write never ran, while the baud rate, saved
    // before the refusal, is already "5".
    EXPECT_EQ(stored("LANport_fpCommands"), "3999");
    EXPECT_EQ(stored("FpComBaudRate"), "5");
}

}  // namespace
}  // namespace tessel
