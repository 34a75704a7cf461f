/*
 * Sets up the device rig. A global test environment points the user folders at a scratch folder
 * for the whole test program and removes it at the end. DeviceRig wires the fiscal device to the
 * rig's error container, misc helper and presenter, and aims it at the scripted register over
 * loopback TCP or a serial port. open and command go through the device's own connector and
 * customCommand.
 */
#include "device_rig.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_environment.h"

namespace tessel::test {
namespace {

// The error container sets up folders under the user's data folder; the
// whole test program runs with the user's folders in a scratch folder.
class ScratchUserFolders : public ::testing::Environment {
public:
    void SetUp() override {
        fRoot = makeTempFolder("tessel_device").string();
        pointUserFolders({fRoot, fRoot + "/data", fRoot + "/config"});
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps teardown from throwing if removal fails.
        std::filesystem::remove_all(fRoot, ec);
    }

private:
    std::string fRoot;
};

// Registered during static initialisation, before any test runs. Google Test takes ownership of
// the environment.
const auto* const kScratchUserFolders = ::testing::AddGlobalTestEnvironment(new ScratchUserFolders);

}  // namespace

DeviceRig::DeviceRig(TPacketFormat format, ScriptedRegister::Line line) : reg(format, line) {
    misc.setDialogPresenter(&presenter);
    fd.setErrContainer(&err);
    fd.setMisc(&misc);
    // The device's low level uses the same packet format the register was built with, so both
    // sides frame packets alike.
    fd.dd().LowLevel().setProtocolType(format);
    fd.setRepeatCount(1);
    if (line == ScriptedRegister::Line::Serial) {
        fd.setCommunicationType(TCommunicationType::ct_RS232);
        fd.RS232().setPortName(reg.portName());
    } else {
        fd.setCommunicationType(TCommunicationType::ct_TCPIP);
        fd.TCPIP().setAddress("127.0.0.1");
        fd.TCPIP().setPort(reg.port());
    }
}

bool DeviceRig::open() {
    // Picks the connector matching the communication type set in the constructor. openConnection
    // returns 0 on success.
    TConnector& connector = fd.CommunicationType() == TCommunicationType::ct_RS232
                                ? static_cast<TConnector&>(fd.RS232())
                                : static_cast<TConnector&>(fd.TCPIP());
    return connector.openConnection() == 0;
}

bool DeviceRig::command(std::uint16_t cmd, const std::string& input) {
    // The answer text lands in the rig's output member for the test to read.
    return fd.customCommand(cmd, input, output);
}

}  // namespace tessel::test
