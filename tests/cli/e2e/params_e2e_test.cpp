// tessel params and tessel comms against the simulators of the CTest fixture:
// the communication settings of one register kept in a file and applied to
// the other.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "run_tessel.h"

namespace tessel::cli::test {
namespace {

// Gives each process its own scratch folder and runs tessel against whichever fixture simulator
// each call names.
class ParamsProgram : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Puts --connect with the named simulator's loopback connection first, so callers start the
    // arguments at the command.
    RunResult tessel(const std::string& simulator, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(),
                         {"--connect", loopbackConnection(simulatorPort(simulator))});
        return runTessel(arguments, folder);
    }
    nlohmann::json document(const std::string& name) {
        std::ifstream in(folder / name);
        return nlohmann::json::parse(in);
    }
    // Writes the JSON compactly and returns the full path, which `comms save` takes as its
    // argument.
    std::string write(const std::string& name, const nlohmann::json& json) {
        std::ofstream(folder / name) << json.dump();
        return (folder / name).string();
    }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tessel_params_" + std::to_string(::getpid()));
};

// The settings of tk81r are read, six values are changed and saved back, and a second read must
// equal the changed document. The same file is then saved to qn12, and qn12's read must match it
// as well.
TEST_F(ParamsProgram, CommsReadThenSaveReproducesTheSettingsOnAnotherRegister) {
    ASSERT_EQ(tessel("tk81r", {"comms", "read", "first.json"}).exitStatus, 0);
    nlohmann::json settings = document("first.json");
    settings["BthPinCode"] = "5678";
    settings["ComPortBaudRate[1]"] = "19200";
    settings["LAN_Gateway"] = "10.1.2.254";
    settings["APN[1]"] = "internet";
    settings["WLAN_AP_SSID[2]"] = "shop";
    settings["WLAN_AP_Password[2]"] = "p@ss word";
    const RunResult onFirst = tessel("tk81r", {"comms", "save", write("changed.json", settings)});
    // The simulated registers take neither MAC: the save names them and goes on.
    EXPECT_EQ(onFirst.exitStatus, 1) << onFirst.err;
    EXPECT_NE(onFirst.err.find("LAN MAC"), std::string::npos) << onFirst.err;
    EXPECT_EQ(onFirst.out, "");
    // Although the save exited with 1, reading back shows every other changed setting was written.
    ASSERT_EQ(tessel("tk81r", {"comms", "read", "kept.json"}).exitStatus, 0);
    EXPECT_EQ(document("kept.json"), settings);

    const RunResult onSecond = tessel("qn12", {"comms", "save", (folder / "kept.json").string()});
    EXPECT_EQ(onSecond.exitStatus, 1) << onSecond.err;
    ASSERT_EQ(tessel("qn12", {"comms", "read", "second.json"}).exitStatus, 0);
    EXPECT_EQ(document("second.json"), settings);
}

// Three names make three commands, one per parameter, as the output counts them.
TEST_F(ParamsProgram, ParamsSetWritesByNameAndRefusesWhatItCannotSend) {
    const RunResult set = tessel(
        "qn12", {"params", "set", "EcrLogNumber=42", "PrintColumns=48", "LAN_SecDNS=10.0.0.2"});
    ASSERT_EQ(set.exitStatus, 0) << set.err;
    EXPECT_EQ(set.out, "saved (3 commands)\n");
    const RunResult read = tessel("qn12", {"--json", "params", "read"});
    ASSERT_EQ(read.exitStatus, 0) << read.err;
    const auto json = nlohmann::json::parse(read.out).at("parameters");
    EXPECT_EQ(json.at("EcrLogNumber"), "42");
    EXPECT_EQ(json.at("PrintColumns"), "48");

    struct Case {
        std::vector<std::string> arguments;
        const char* said;
    };
    // Each case must exit with 2 and name the field, by its label or its name. An octet of 256 is
    // out of range, and the MAC has eleven hex digits.
    const Case refused[] = {
        {{"LAN_IP=192.168.1.256"}, "\"LAN: IP:\""},
        {{"WLan_MAC=00A0C800000"}, "\"WiFi: MAC:\""},
        {{"EcrNumberBarcode=5"}, "EcrNumberBarcode"},
        {{"NoSuchThing=1"}, "NoSuchThing"},
        {{"BthVersion=3"}, "BthVersion"},
        // The command port of the connection in use changes only when confirmed.
        {{"LANport_fpCommands=4000"}, "--yes"},
    };
    for (const Case& c : refused) {
        std::vector<std::string> arguments = {"params", "set"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const RunResult r = tessel("qn12", arguments);
        EXPECT_EQ(r.exitStatus, 2) << c.arguments[0];
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace tessel::cli::test
