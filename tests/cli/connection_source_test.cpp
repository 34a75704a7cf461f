/*
 * Tests chooseConnection, which takes a connection from a command-line option, then an environment
 * value, then a settings file in a folder. It reports errors that name their source. Each test
 * works in a per-process folder under the system temp directory, which TearDown removes.
 * writeSettings creates that folder and overwrites the settings file in it on every call.
 */
#include "cli/connection_source.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace tessel::cli {
namespace {

class ConnectionSource : public ::testing::Test {
protected:
    // remove_all on a missing path removes nothing and reports no error, so tests that never write
    // a file still tear down.
    void TearDown() override { std::filesystem::remove_all(root); }
    void writeSettings(const std::string& text) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / kSettingsFileName) << text;
    }
    // The process id keeps test processes running side by side from sharing one folder.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("tessel_cli_source_" + std::to_string(::getpid()));
    std::filesystem::path folder = root / "Settings";
};

TEST_F(ConnectionSource, OptionThenEnvironmentThenSettingsFile) {
    // These settings end their lines with \r\n, and the reader still finds every key.
    writeSettings("[Program]\r\nCommunicationType=TCPIP\r\nPort=4001\r\nIPAddress=10.0.0.5\r\n");
    auto chosen = chooseConnection({"tcp:a:1", "tcp:b:2", folder});
    ASSERT_TRUE(chosen.spec);
    EXPECT_EQ(chosen.spec->host, "a");
    chosen = chooseConnection({std::nullopt, "tcp:b:2", folder});
    ASSERT_TRUE(chosen.spec);
    EXPECT_EQ(chosen.spec->host, "b");
    // The braces give option, environment value and folder in that order. With no option and an
    // empty environment string, the choice falls through to the file.
    chosen = chooseConnection({std::nullopt, "", folder});
    ASSERT_TRUE(chosen.spec) << "an empty variable counts as unset";
    EXPECT_EQ(formatConnectionText(*chosen.spec), "tcp:10.0.0.5:4001");
}

TEST_F(ConnectionSource, SerialSettingsKeepThePortNumberOrPath) {
    writeSettings("[Program]\nCommunicationType=RS232\nCOMPort=COM 3\nBaudRate=9600\n");
    auto chosen = chooseConnection({std::nullopt, std::nullopt, folder});
    ASSERT_TRUE(chosen.spec);
    EXPECT_EQ(formatConnectionText(*chosen.spec), "serial:COM 3?baud=9600");
    // CommunicationType is matched whatever its case, and COMPort is kept exactly as written,
    // including a space or a device path.
    writeSettings("[Program]\nCommunicationType=rs232\nCOMPort=/dev/ttyUSB1\nBaudRate=115200\n");
    chosen = chooseConnection({std::nullopt, std::nullopt, folder});
    ASSERT_TRUE(chosen.spec);
    EXPECT_EQ(formatConnectionText(*chosen.spec), "serial:/dev/ttyUSB1?baud=115200");
}

// Built-in defaults would send frames to some other register, so a file
// that does not fully give its connection is refused, naming the key.
TEST_F(ConnectionSource, ASettingsFileWithoutAUsableConnectionIsRefused) {
    struct Case {
        const char* program;  // the [Program] lines
        const char* error;    // after the file name
    };
    // The cases cover a port above 65535, a port that is not a number, port 0, an empty IPAddress,
    // an unknown CommunicationType and each missing key.
    const Case cases[] = {
        {"CommunicationType=TCPIP\nPort=99999\nIPAddress=127.0.0.1\n",
         "[Program] Port=99999 cannot be used"},
        {"CommunicationType=TCPIP\nPort=40x1\nIPAddress=127.0.0.1\n",
         "[Program] Port=40x1 cannot be used"},
        {"CommunicationType=TCPIP\nPort=0\nIPAddress=127.0.0.1\n",
         "[Program] Port=0 cannot be used"},
        {"CommunicationType=TCPIP\nIPAddress=127.0.0.1\n", "[Program] Port is missing"},
        {"CommunicationType=TCPIP\nPort=4001\n", "[Program] IPAddress is missing"},
        {"CommunicationType=TCPIP\nPort=4001\nIPAddress=\n", "[Program] IPAddress= cannot be used"},
        {"Port=4001\nIPAddress=127.0.0.1\n", "[Program] CommunicationType is missing"},
        {"CommunicationType=USB\nPort=4001\nIPAddress=127.0.0.1\n",
         "[Program] CommunicationType=USB cannot be used"},
        {"CommunicationType=RS232\nBaudRate=9600\n", "[Program] COMPort is missing"},
        {"CommunicationType=RS232\nCOMPort=COM 3\nBaudRate=fast\n",
         "[Program] BaudRate=fast cannot be used"},
    };
    // Each pass overwrites the file, so every case is read alone. The expected error is the file
    // path, a colon, a space and the case's text.
    for (const auto& c : cases) {
        writeSettings(std::string("[Program]\n") + c.program);
        const auto chosen = chooseConnection({std::nullopt, std::nullopt, folder});
        EXPECT_FALSE(chosen.spec) << c.program;
        EXPECT_EQ(chosen.error, (folder / kSettingsFileName).string() + ": " + c.error);
    }
    // Keys of the other kind of connection do not matter.
    writeSettings(
        "[Program]\nCommunicationType=TCPIP\nCOMPort=\nBaudRate=x\nPort=4001\n"
        "IPAddress=127.0.0.1\n");
    // COMPort is empty and BaudRate is not a number here, yet a TCPIP file ignores both.
    const auto chosen = chooseConnection({std::nullopt, std::nullopt, folder});
    ASSERT_TRUE(chosen.spec) << chosen.error;
    EXPECT_EQ(formatConnectionText(*chosen.spec), "tcp:127.0.0.1:4001");
}

TEST_F(ConnectionSource, UsageErrorsNameTheirSource) {
    // A tcp spec without a port is a usage error, prefixed with the option's name.
    auto chosen = chooseConnection({"tcp:host", std::nullopt, folder});
    EXPECT_FALSE(chosen.spec);
    EXPECT_TRUE(chosen.error.starts_with("--connect: ")) << chosen.error;
    chosen = chooseConnection({std::nullopt, "serial:", folder});
    EXPECT_TRUE(chosen.error.starts_with("TESSEL_CONNECT: ")) << chosen.error;

    // With neither option nor variable and no settings file, the error says no connection was
    // given, and the folder does not exist afterwards.
    chosen = chooseConnection({std::nullopt, std::nullopt, folder});
    EXPECT_FALSE(chosen.spec);
    EXPECT_NE(chosen.error.find("no connection given"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder)) << "looking for the file creates nothing";
}

}  // namespace
}  // namespace tessel::cli
