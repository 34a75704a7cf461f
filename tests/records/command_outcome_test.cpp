/*
 * These tests cover three parts of a command's result: which refusal codes count as a silent
 * not-found, the look table for each register model, and runCommand against the simulator over
 * loopback TCP. The runCommand fixture starts the simulator, opens the module's connection to its
 * port and shortens the time limit. Each test then checks what the outcome carries: the answer
 * fields, the status bytes, the code and the message. It also checks that nothing from an earlier
 * command leaks into a later outcome.
 */
#include "records/command_outcome.h"

#include <gtest/gtest.h>

#include <optional>

#include "records/device_module.h"
#include "records/ecr_model.h"
#include "sim/sim_simulator.h"
#include "temp_home.h"

namespace tessel {
namespace {

TEST(CommandOutcome, OnlyTheTwoNotFoundCodesAreSilent) {
    // Only these two exact codes are silent; their positive form, nearby codes and success are
    // not.
    for (const std::int32_t code : {-111004, -106000}) EXPECT_TRUE(isSilentNotFound(code)) << code;
    for (const std::int32_t code : {0, -111001, -106001, -105000, 111004, -6})
        EXPECT_FALSE(isSilentNotFound(code)) << code;
}

TEST(EcrModelLook, KnownModelsAndTheUnknownOne) {
    struct Case {
        int ecrModel;
        std::string_view caption;
        int keys;
        bool withoutTables;
        bool withPaperSize;
    };
    // Models 0 to 3 are known. Any other value, below or above, gets a look with an empty caption,
    // no keys and both flags off.
    const Case cases[] = {{0, "Tessel FBH - [TK-81R]", 8, false, false},
                          {1, "Tessel FBH - [LS-37]", 8, false, false},
                          {2, "Tessel FBH - [LS-90]", 8, false, false},
                          {3, "Tessel FBH - [QN-12]", 0, true, true},
                          {-1, "", 0, false, false},
                          {4, "", 0, false, false},
                          {-7, "", 0, false, false}};
    for (const Case& c : cases) {
        const TEcrModelLook& look = ecrModelLook(static_cast<EcrModel>(c.ecrModel));
        EXPECT_EQ(look.caption, c.caption) << c.ecrModel;
        EXPECT_EQ(look.maxProgrammableKeys, c.keys) << c.ecrModel;
        EXPECT_EQ(look.withoutTables, c.withoutTables) << c.ecrModel;
        EXPECT_EQ(look.withPaperSize, c.withPaperSize) << c.ecrModel;
    }
}

// One command against the simulator over loopback TCP, with a short time
// limit so that a silent register ends the command quickly.
class RunCommandTest : public TempHomeTest {
protected:
    void SetUp() override {
        TempHomeTest::SetUp();
        // The simulator must be listening before the module connects to its port.
        simulator.start();
        module.emplace();
        ConnectionSpec spec;
        spec.host = "127.0.0.1";
        spec.port = simulator.tcpPort();
        spec.pauseMs = 0;  // the register here answers at once
        ASSERT_EQ(module->openConnection(spec), 0);
        // The 300 time limit is set after the connection opens, so that a silent register ends the
        // command quickly.
        module->fDevice.TCPIP().setExitByTimeValue(300);
    }
    void TearDown() override {
        // The module is dropped before the simulator stops, so the connection closes while its
        // peer is still there.
        module.reset();
        simulator.stop();
        TempHomeTest::TearDown();
    }
    // Command 90 with one empty parameter.
    CommandOutcome identify() { return runCommand(module->fDevice, 90, {""}); }

    sim::Simulator simulator{sim::SimulatorOptions{}};
    std::optional<DeviceModule> module;
};

TEST_F(RunCommandTest, AnAnswerBringsItsFieldsAndStatusBytes) {
    const CommandOutcome outcome = identify();
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.message, module->err_.LastErrorMessage());
    EXPECT_FALSE(outcome.statusError);
    ASSERT_GT(outcome.fields.size(), 2u);
    // The first field is the register's code; the outcome's fields match the device's answer list,
    // and there are eight status bytes.
    EXPECT_EQ(outcome.fields[0], "0");
    EXPECT_EQ(outcome.fields, module->fDevice.answerFieldsList);
    EXPECT_EQ(outcome.status.size(), 8u);
}

TEST_F(RunCommandTest, ARefusalIsCompletedWithTheRegistersCode) {
    simulator.faults().queue({sim::FaultKind::deviceError, -111004});
    const CommandOutcome outcome = identify();
    // The register did answer, so the outcome is completed. Only the code shows the refusal, and
    // the message is looked up from that code.
    EXPECT_TRUE(outcome.completed);
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_EQ(outcome.code, -111004);
    EXPECT_EQ(outcome.message, module->err_.get_ErrorMessageByCode(-111004));
    ASSERT_FALSE(outcome.fields.empty());
    EXPECT_EQ(outcome.fields[0], "-111004");
}

TEST_F(RunCommandTest, NoAnswerCarriesNothingOfTheCommandBefore) {
    ASSERT_TRUE(identify().succeeded());
    simulator.faults().queue({sim::FaultKind::silence});
    const CommandOutcome outcome = identify();
    EXPECT_FALSE(outcome.completed);
    EXPECT_NE(outcome.code, 0);
    EXPECT_FALSE(outcome.message.empty());
    // The device still holds the earlier answer; the outcome must not.
    ASSERT_FALSE(module->fDevice.answerFieldsList.empty());
    EXPECT_TRUE(outcome.fields.empty());
    EXPECT_TRUE(outcome.status.empty());
}

TEST_F(RunCommandTest, AStatusErrorIsThatCommandsOnly) {
    // The register sets status byte 0 bit 1 for a command it does not know;
    // let that bit count as an error.
    module->fDevice.dd().LowLevel().set_sBytesCheckingForAll(0, 1, true);
    // With the bit enabled, the unknown command 9999 makes a status error, but the outcome still
    // counts as answered.
    const CommandOutcome refused = runCommand(module->fDevice, 9999, {});
    EXPECT_TRUE(refused.statusError);
    EXPECT_TRUE(refused.answered());
    EXPECT_EQ(refused.status.size(), 8u);

    simulator.faults().queue({sim::FaultKind::silence});
    const CommandOutcome silent = identify();
    // The silent command right after it gets no status error, no fields and no status, so the
    // earlier command's status error is not carried over.
    EXPECT_FALSE(silent.statusError);
    EXPECT_FALSE(silent.answered());
    EXPECT_TRUE(silent.fields.empty());
    EXPECT_TRUE(silent.status.empty());
}

}  // namespace
}  // namespace tessel
