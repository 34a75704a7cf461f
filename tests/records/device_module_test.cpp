/*
 * Checks that ecrModelOf recognises register model names, and how a DeviceModule sets up its
 * TFiscalDevice. The tests cover the device's links to the module's misc and error container, the
 * exit-by-time values of both links, the packet protocol, and which status bits are not treated as
 * errors. They also cover what openConnection leaves behind when a port is refused or missing.
 * Module tests run in TempHomeTest, whose temporary folder is `root`.
 */
#include "records/device_module.h"

#include <gtest/gtest.h>

#include <chrono>

#include "records/ecr_model.h"
#include "support/loopback_listener.h"
#include "temp_home.h"

namespace tessel {
namespace {

// Only exact names match, letter case aside. A missing inner space, a trailing space or an empty
// name gives -1.
TEST(EcrModel, KnownNamesInAnyLetterCase) {
    struct Case {
        const char* name;
        int model;
    };
    const Case cases[] = {{"TK-81 R", 0}, {"ls 37", 1},   {"Ls 90", 2}, {"QN 12", 3},
                          {"TK-81R", -1}, {"QN 12 ", -1}, {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(ecrModelNumber(ecrModelOf(c.name)), c.model) << '"' << c.name << '"';
}

using DeviceModuleTest = TempHomeTest;

// The module owns the misc and error objects the device points to, so these pointers must stay
// valid as long as the module lives.
TEST_F(DeviceModuleTest, SetsUpTheDeviceAsTheApplicationRunsIt) {
    DeviceModule module;
    TFiscalDevice& device = module.fDevice;
    EXPECT_EQ(device.Misc(), &module.misc);
    EXPECT_EQ(device.errContainer(), &module.err_);
    EXPECT_EQ(device.repeatCount(), 1);
    EXPECT_EQ(device.RS232().exitByTimeValue(), 10000u);
    EXPECT_EQ(device.TCPIP().exitByTimeValue(), 30000u);
    EXPECT_EQ(device.dd().LowLevel().ProtocolType(), TPacketFormat::protocol_Type2);
}

// The error bytes are marked first and the known non-error bits cleared after that. Each listed
// byte and bit pair must then count as no error at all four checking levels, while byte 0 bits 1
// and 0 still count.
TEST_F(DeviceModuleTest, StatusBitsThatAreNotErrors) {
    DeviceModule module;
    for (const int byteIndex : {0, 1, 2, 4}) module.SRB_TK_81R.set_sByteErrors(byteIndex);
    module.set_errorBitsToFalse();

    const TLowLevel& lowLevel = module.fDevice.dd().LowLevel();
    const int notErrors[][2] = {{0, 6}, {0, 5}, {0, 4}, {1, 1}, {1, 0}, {2, 2},
                                {2, 0}, {4, 6}, {4, 5}, {4, 4}, {4, 0}};
    const TErrorChecking cases[] = {TErrorChecking::ccProduction,
                                    TErrorChecking::ccDevelopmentAndTest, TErrorChecking::ccService,
                                    TErrorChecking::ccEndUser};
    for (const auto& [byteIndex, bitIndex] : notErrors) {
        for (const auto checking : cases) {
            EXPECT_FALSE(lowLevel.get_sBytesCheckingFor(byteIndex, bitIndex, checking))
                << "byte " << byteIndex << " bit " << bitIndex;
        }
    }
    EXPECT_TRUE(lowLevel.get_sBytesCheckingFor(0, 1, TErrorChecking::ccEndUser))
        << "an invalid command code still fails a command";
    EXPECT_TRUE(lowLevel.get_sBytesCheckingFor(0, 0, TErrorChecking::ccProduction))
        << "so does a syntax error";
}

// The pause is applied even though the connect fails. Leaving pauseMs unset keeps 1800 ms, and 0
// replaces it.
TEST_F(DeviceModuleTest, TheRegistersPauseAfterAConnectIsKeptUnlessTheConnectionSaysOtherwise) {
    DeviceModule module;
    ConnectionSpec spec;
    spec.host = "127.0.0.1";
    spec.port = test::refusedPort();
    EXPECT_NE(module.openConnection(spec), 0);
    EXPECT_EQ(module.fDevice.TCPIP().identificationPause(), std::chrono::milliseconds(1800));
    spec.pauseMs = 0;
    EXPECT_NE(module.openConnection(spec), 0);
    EXPECT_EQ(module.fDevice.TCPIP().identificationPause(), std::chrono::milliseconds(0));
}

// The path names a file that does not exist inside the temporary folder. The returned code matches
// the container's last error, the communication type is still switched to RS232, and the connector
// stays inactive.
TEST_F(DeviceModuleTest, ARefusedOpenLeavesItsCodeInTheContainer) {
    DeviceModule module;
    ConnectionSpec nowhere;
    nowhere.kind = ConnectionSpec::Kind::serial;
    nowhere.path = (root / "no-such-port").string();
    const std::int32_t code = module.openConnection(nowhere);
    EXPECT_NE(code, 0);
    EXPECT_EQ(module.err_.LastErrorCode(), code);
    EXPECT_EQ(module.fDevice.CommunicationType(), TCommunicationType::ct_RS232);
    EXPECT_FALSE(module.currentConnector().Active());
}

}  // namespace
}  // namespace tessel
