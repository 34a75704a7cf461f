// Passwords on the wire never reach the traffic recorder's views, the
// communication events (the trace) or the sniffer's log file: each of their
// bytes shows as "*" or "**", so the byte count stays.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "link/commands.h"
#include "records/operator_command.h"
#include "records/operator_transfer.h"
#include "sim_device_test.h"

namespace tessel {
namespace {

struct Frame {
    std::string command;
    std::string data;  // hex
    std::string text;
};

class PasswordMaskingTest : public SimDeviceTest {
protected:
    void SetUp() override {
        SimDeviceTest::SetUp();
        if (HasFatalFailure()) return;
        TSniffer& sniffer = *module.fDevice.TCPIP().Sniffer();
        sniffer.initSniffer();
        sniffer.setLogFolder(root.string());
        sniffer.setLogFileName("traffic.txt");
        sniffer.setCalc_FullRows(true);
        sniffer.setSaveToFile_isOn(true);
        sniffer.setActive(true);
        const auto record = [this](std::vector<Frame>& frames) {
            return
                [&frames](TFiscalDevice&, bool, std::int64_t, const std::string&,
                          const std::string&, const std::string& data, const std::string&,
                          const std::string& text, const std::string&, const std::string& command) {
                    frames.push_back({command, data, text});
                };
        };
        module.fDevice.OnSendCommand = record(requests);
        module.fDevice.OnReceiveAnswer = record(answers);
    }
    std::string log() const {
        std::ifstream in(root / "traffic.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<Frame> requests;
    std::vector<Frame> answers;
};

TEST_F(PasswordMaskingTest, PasswordsShowAsMasksOfTheirLength) {
    // Command 101 carries both passwords; reading "OperPasw" brings one back.
    ASSERT_TRUE(
        runCommand(module.fDevice, cmd::kOperatorPassword, operatorPasswordText(9, "9", "73519"))
            .succeeded());
    const CommandOutcome read = runCommand(module.fDevice, cmd::kParameter, {"OperPasw", 8, ""});
    ASSERT_TRUE(read.succeeded());
    EXPECT_EQ(read.fields.at(1), "73519") << "the caller still gets the password";
    const CommandOutcome name = runCommand(module.fDevice, cmd::kParameter, {"OperName", 8, ""});
    ASSERT_TRUE(name.succeeded());

    ASSERT_EQ(requests.size(), 3u);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(requests[0].command, "101");
    EXPECT_EQ(requests[0].text, "9\t*\t*****\t");
    EXPECT_EQ(requests[0].data, "39 09 ** 09 ** ** ** ** ** 09 ");
    EXPECT_EQ(requests[1].text, "OperPasw\t8\t\t") << "a read names no password";
    EXPECT_NE(answers[1].text.find("\t*****"), std::string::npos) << answers[1].text;
    EXPECT_EQ(answers[1].text.find("73519"), std::string::npos);
    EXPECT_NE(answers[1].data.find("09 ** ** ** ** ** "), std::string::npos) << answers[1].data;
    // Other parameters pass unmasked.
    EXPECT_NE(answers[2].text.find("Operator 9"), std::string::npos) << answers[2].text;

    const std::string file = log();
    ASSERT_FALSE(file.empty());
    for (const char* secret : {"73519", "37 33 35 31 39", "\t9\t"})
        EXPECT_EQ(file.find(secret), std::string::npos) << secret << " in\n" << file;
    EXPECT_NE(file.find("** ** ** ** **"), std::string::npos) << file;
    EXPECT_NE(file.find("Operator 9"), std::string::npos);
}

}  // namespace
}  // namespace tessel
