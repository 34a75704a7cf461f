// tessel find against the LS 90 the CTest fixture serves on a
// pseudo-terminal, and a loopback port nobody listens on.

#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "run_tessel.h"
#include "support/loopback_listener.h"

namespace tessel::cli::test {
namespace {

// No --connect is added here, because find is given its ports explicitly.
class FindProgram : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tessel_find_" + std::to_string(::getpid()));
};

TEST_F(FindProgram, ListsTheRegisterAndWhyTheOtherLinesHaveNone) {
    // --port takes the bare device path, so the "serial:" prefix of the fixture's connection is
    // cut off.
    const std::string link = serialSimulatorConnection().substr(std::string("serial:").size());
    const std::string refused = "127.0.0.1:" + std::to_string(tessel::test::refusedPort());
    const RunResult result =
        runTessel({"--json", "find", "--given-only", "--port", link, "--tcp", refused}, folder);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json.at("ok"), true);
    ASSERT_EQ(json.at("registers").size(), 1u);
    const auto& found = json.at("registers").at(0);
    // The connection find reports for the serial line has the baud rate appended.
    EXPECT_EQ(found.at("connect"), "serial:" + link + "?baud=115200");
    EXPECT_EQ(found.at("protocol"), 2);
    EXPECT_EQ(found.at("model"), "LS 90");
    EXPECT_TRUE(found.contains("serial"));
    const auto& ports = json.at("ports");
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports.at(0).at("found"), true);
    EXPECT_EQ(ports.at(1).at("port"), "tcp:" + refused);
    // Connecting to refusedPort, where nothing listens, gives this reason for the second port.
    EXPECT_EQ(ports.at(1).at("reason"),
              "nothing listens there: check the address and the register's LAN port");
}

TEST_F(FindProgram, NothingFoundExitsWithThreeAndABadAddressWithTwo) {
    const std::string absent = (folder / "ttyUSB9").string();
    const RunResult none = runTessel({"find", "--given-only", "--port", absent}, folder);
    // Finding nothing is exit 3 with an empty stdout, while an address without a port is a usage
    // error, exit 2.
    EXPECT_EQ(none.exitStatus, 3);
    EXPECT_TRUE(none.out.empty()) << none.out;
    EXPECT_NE(none.err.find(absent + ": no such device"), std::string::npos) << none.err;

    const RunResult bad = runTessel({"find", "--given-only", "--tcp", "localhost"}, folder);
    EXPECT_EQ(bad.exitStatus, 2);
    EXPECT_NE(bad.err.find("\"localhost\" is no HOST:PORT"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace tessel::cli::test
