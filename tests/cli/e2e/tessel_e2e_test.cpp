// The tessel program end to end against tessel-sim processes started by the
// CTest fixtures (a TK-81 R register with a state file, and a QN 12).

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

#include "errors/error_text.h"
#include "run_tessel.h"

namespace tessel::cli::test {
namespace {

// Splits text at newlines; a final line without a newline is kept, and a trailing newline adds no
// empty line, so "a\nb\n" gives two lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// The English catalogue text for a code, so the expected output follows the catalogue rather than
// a copy of it.
std::string catalogue(std::int32_t code) {
    return errorText_ByCode(code, TErrorLanguages::English);
}

// Each test gets a fresh temporary folder that runTessel uses as the program's working folder, and
// it is removed after the test.
class TesselProgram : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Builds the loopback connection string for the port that the named simulator fixture listens
    // on.
    static std::string connection(const std::string& simulator) {
        return loopbackConnection(simulatorPort(simulator));
    }
    RunResult run(const std::string& simulator, std::vector<std::string> arguments) {
        // Puts --connect first so that the subcommand and options given by each test follow it, as
        // they would on a real command line.
        arguments.insert(arguments.begin(), {"--connect", connection(simulator)});
        return runTessel(arguments, folder);
    }
    // The article as the simulator stored it.
    // The name the simulator's state file holds for the article, once it is
    // `expected`: the simulator may put off writing the file while it is busy,
    // so a few seconds are allowed for it to catch up.
    static std::string storedName(int plu, const std::string& expected) {
        // This placeholder is returned if the article never appears, so a missing article fails
        // the comparison with a readable value.
        std::string name = "(no article " + std::to_string(plu) + ")";
        // The state file is read again every 50 ms for up to ten seconds until the name matches.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            std::ifstream in(simulatorStateFile("tk81r"));
            // Parsing without exceptions lets a half-written state file come back as discarded,
            // and it is simply read again on the next pass.
            const auto state = nlohmann::json::parse(in, nullptr, false);
            if (!state.is_discarded() && state.contains("articles"))
                for (const auto& article : state.at("articles"))
                    if (article.at("plu") == plu) name = article.at("name").get<std::string>();
            // The loop stops as soon as the expected name is seen, so a prompt simulator costs
            // only one read.
            if (name == expected) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < until);
        return name;
    }

    // The process id in the name keeps test processes that run at the same time from sharing a
    // folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tessel_e2e_" + std::to_string(::getpid()));
};

TEST_F(TesselProgram, InfoShowsTheIdentificationAndTheModel) {
    struct Case {
        const char* simulator;
        const char* model;
        int ecrModel;
    };
    // Both simulators are checked in plain text and in JSON, and each must report its own model
    // name and ecrModel number.
    for (const Case c : {Case{"tk81r", "TK-81 R", 0}, Case{"qn12", "QN 12", 3}}) {
        const RunResult text = run(c.simulator, {"info"});
        ASSERT_EQ(text.exitStatus, 0) << text.err;
        const auto shown = lines(text.out);
        // 19 lines: 18 identification fields, matching the 18 JSON members checked below, followed
        // by the closing "model:" line.
        ASSERT_EQ(shown.size(), 19u) << text.out;
        EXPECT_TRUE(shown.front().starts_with("SerialNumber: "));
        // The tenth identification line carries the model name, the same value the JSON holds
        // under shNNNNNN.
        EXPECT_EQ(shown[9], std::string("shNNNNNN: ") + c.model);
        EXPECT_EQ(shown.back(), std::string("model: ") + c.model);

        const RunResult json = run(c.simulator, {"--json", "info"});
        ASSERT_EQ(json.exitStatus, 0) << json.err;
        const auto object = nlohmann::json::parse(json.out);
        EXPECT_EQ(object.at("model"), c.model);
        EXPECT_EQ(object.at("ecrModel"), c.ecrModel);
        EXPECT_EQ(object.at("identification").size(), 18u);
        EXPECT_EQ(object.at("identification").at("shNNNNNN"), c.model);
        EXPECT_FALSE(object.at("identification").at("DeviceName").get<std::string>().empty());
    }
}

TEST_F(TesselProgram, InfoOverASerialLine) {
    // Uses the serial simulator instead of a TCP one, with the baud rate given as a query on the
    // connection string.
    const RunResult result =
        runTessel({"--connect", serialSimulatorConnection() + "?baud=115200", "info"}, folder);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(lines(result.out).back(), "model: LS 90");
}

TEST_F(TesselProgram, CmdPrintsTheCodeItsTextAndTheFields) {
    const RunResult status = run("tk81r", {"cmd", "90", "[TAB]"});
    ASSERT_EQ(status.exitStatus, 0) << status.err;
    const auto shown = lines(status.out);
    ASSERT_GE(shown.size(), 3u);
    // The first line is the answer code with its catalogue text, and the fields follow it one per
    // line.
    EXPECT_EQ(shown[0], "0: " + catalogue(0));
    EXPECT_EQ(shown[1], "0") << "field 0 is the register's code";
    EXPECT_TRUE(status.err.empty()) << status.err;

    const RunResult json = run("tk81r", {"--json", "cmd", "74"});
    ASSERT_EQ(json.exitStatus, 0) << json.err;
    // Pins the exact single-line JSON layout: key order, spacing, field 0 as "0", and a status of
    // eight hex bytes.
    EXPECT_TRUE(std::regex_match(
        json.out,
        std::regex(R"(\{"ok": true, "code": 0, "message": "[^"]*", "fields": \["0"(, "[^"]*")*\], )"
                   R"("status": "([0-9A-F]{2} ){7}[0-9A-F]{2}"\}\n)")))
        << json.out;
}

TEST_F(TesselProgram, ARegisterErrorExitsWithOneAndItsText) {
    // Deletes article 23999 first and ignores the result, so the read below fails whether or not
    // the article existed before.
    run("tk81r", {"cmd", "107", "D[TAB]23999[TAB]"});  // absent either way afterwards

    const RunResult text = run("tk81r", {"cmd", "107", "R[TAB]23999[TAB]"});
    EXPECT_EQ(text.exitStatus, 1);
    // A refusal from the register is a normal answer: its code and text go to stdout, and the run
    // exits with 1.
    EXPECT_EQ(text.err, "") << "the answer on stdout says it";
    EXPECT_EQ(lines(text.out).at(0), "-111004: " + catalogue(-111004));

    const RunResult json = run("tk81r", {"--json", "cmd", "107", "R[TAB]23999[TAB]"});
    EXPECT_EQ(json.exitStatus, 1);
    EXPECT_EQ(json.err, "");
    const auto object = nlohmann::json::parse(json.out);
    EXPECT_EQ(object.at("ok"), false) << "the register refused";
    EXPECT_EQ(object.at("code"), -111004);
    EXPECT_EQ(object.at("message"), catalogue(-111004));
    // The fields of a refused answer hold only the error code as text.
    EXPECT_EQ(object.at("fields"), nlohmann::json::array({"-111004"}));
}

TEST_F(TesselProgram, TraceWritesOneLinePerFrameToStderr) {
    const RunResult result = run("tk81r", {"--trace", "cmd", "74"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(lines(result.out).at(0), "0: " + catalogue(0)) << "stdout is not touched";

    // A frame line shows direction, sequence, try, command and outcome, then three hex byte groups
    // that may be empty, then quoted text; group 1 is the direction and group 2 the command
    // number.
    const std::regex frame(
        R"((TX|RX) #\d+ try \d+ cmd (\d+) (ok|failed) \S+ \S+ \| ([0-9A-F]{2}( [0-9A-F]{2})*)? \| )"
        R"(([0-9A-F]{2}( [0-9A-F]{2})*)? \| ([0-9A-F]{2}( [0-9A-F]{2})*)? \| ".*")");
    std::vector<std::string> commands;
    for (const auto& line : lines(result.err)) {
        std::smatch match;
        // Every stderr line must be a frame line, so any other output to stderr under --trace
        // fails the test.
        ASSERT_TRUE(std::regex_match(line, match, frame)) << line;
        commands.push_back(match[1].str() + " " + match[2].str());
    }
    // The identification reads (command 74 goes first), the tool's own
    // command 90, then the command asked for.
    const std::vector<std::string> expected{"TX 74", "RX 74", "TX 90", "RX 90", "TX 90",
                                            "RX 90", "TX 90", "RX 90", "TX 74", "RX 74"};
    EXPECT_EQ(commands, expected) << result.err;
}

TEST_F(TesselProgram, BracketedNamesReachTheWireAsTheirBytes) {
    const RunResult result =
        run("tk81r", {"--trace", "cmd", "107",
                      "P[TAB]77[TAB]A[TAB]1[TAB]0[TAB]1.00[TAB][TAB]0[TAB]0[TAB][TAB][TAB][TAB]"
                      "[TAB]Esc[1B!08]x[TAB]"});
    ASSERT_EQ(result.exitStatus, 0) << result.out << result.err;
    // The hex dump must show the parameter's bytes at the start of the data group, the tab
    // separators included.
    EXPECT_NE(result.err.find("| 50 09 37 37 09 41 09"), std::string::npos) << result.err;
    // The bracketed hex in the name must appear as the raw bytes themselves, just before the
    // closing tab and the end of the group.
    EXPECT_NE(result.err.find("45 73 63 1B 21 08 78 09 |"), std::string::npos) << result.err;
    // Stored, the name holds the same control characters, so the bracket form exists only on the
    // command line.
    EXPECT_EQ(storedName(77, "Esc\x1b!\x08x"), "Esc\x1b!\x08x");
}

TEST_F(TesselProgram, CyrillicTextTravelsInCodePage1251) {
    const RunResult program =
        run("tk81r", {"--trace", "cmd", "107",
                      "P[TAB]78[TAB]A[TAB]1[TAB]0[TAB]2.50[TAB][TAB]0[TAB]0[TAB][TAB][TAB][TAB]"
                      "[TAB]Хлеб бели[TAB]"});
    ASSERT_EQ(program.exitStatus, 0) << program.out << program.err;
    // The name is sent as single bytes between the tab separators, not as the UTF-8 bytes it had
    // on the command line.
    EXPECT_NE(program.err.find("09 D5 EB E5 E1 20 E1 E5 EB E8 09"), std::string::npos)
        << program.err;
    EXPECT_EQ(storedName(78, "Хлеб бели"), "Хлеб бели");

    const RunResult read = run("tk81r", {"--json", "cmd", "107", "R[TAB]78[TAB]"});
    ASSERT_EQ(read.exitStatus, 0) << read.err;
    // Read back, the last field is converted into UTF-8 again and matches the text that was sent.
    EXPECT_EQ(nlohmann::json::parse(read.out).at("fields").back(), "Хлеб бели");
}

TEST_F(TesselProgram, ARefusedConnectionExitsWithThree) {
    for (const bool json : {false, true}) {
        std::vector<std::string> arguments{"--connect",
                                           "tcp:127.0.0.1:" + std::to_string(closedPort())};
        if (json) arguments.push_back("--json");
        arguments.push_back("info");
        const RunResult result = runTessel(arguments, folder);
        EXPECT_EQ(result.exitStatus, 3);
        if (json) {
            EXPECT_EQ(nlohmann::json::parse(result.out).at("ok"), false);
            EXPECT_EQ(result.err, "") << "the JSON object carries the error";
        } else {
            // The open error, then the connection and the reason below it.
            EXPECT_TRUE(std::regex_match(
                result.err, std::regex("error -\\d+: .+\ntcp:127\\.0\\.0\\.1:\\d+: .+\n")))
                << result.err;
        }
    }
}

TEST_F(TesselProgram, AnOpenFailureSaysWhatIsWrongWithTheTarget) {
    const std::string refused = "127.0.0.1:" + std::to_string(closedPort());
    struct Case {
        std::string connection;
        std::string line;
        std::string detail;
    };
    std::vector<Case> cases{
        {"tcp:" + refused, "error -23001: " + catalogue(-23001), refused + ": connection refused"}};
    for (const SerialOpenFailure& serial : serialOpenFailures())
        cases.push_back({serial.connection, "error -3: Open error", serial.detail});
    for (const auto& c : cases) {
        const RunResult text = runTessel({"--connect", c.connection, "info"}, folder);
        EXPECT_EQ(text.exitStatus, 3);
        // The catalogue text, then the connection and the reason below it.
        const std::string scheme = c.connection.substr(0, c.connection.find(':') + 1);
        EXPECT_EQ(text.err, c.line + "\n" + scheme + c.detail + "\n");
        const RunResult json = runTessel({"--connect", c.connection, "--json", "info"}, folder);
        const auto object = nlohmann::json::parse(json.out);
        EXPECT_EQ(object.at("detail"), c.detail);
        // The JSON code and message, put back together, give exactly the first stderr line.
        EXPECT_EQ(c.line, "error " + object.at("code").dump() + ": " +
                              object.at("message").get<std::string>())
            << "the catalogue text stays as it is";
    }
}

TEST_F(TesselProgram, UsageErrorsExitWithTwo) {
    // No arguments, no connection, a TCP target without a port, cmd without a number, a command
    // number above 65535, a repeat count of zero, and an unknown subcommand.
    const std::vector<std::vector<std::string>> cases{
        {},
        {"info"},  // no connection anywhere
        {"--connect", "tcp:host", "info"},
        {"--connect", "tcp:127.0.0.1:1", "cmd"},
        {"--connect", "tcp:127.0.0.1:1", "cmd", "65536"},
        {"--connect", "tcp:127.0.0.1:1", "--repeat-count", "0", "cmd", "74"},
        {"--connect", "tcp:127.0.0.1:1", "reboot"},
    };
    for (const auto& arguments : cases) {
        const RunResult result = runTessel(arguments, folder);
        EXPECT_EQ(result.exitStatus, 2) << testing::PrintToString(arguments) << result.err;
        EXPECT_TRUE(result.err.starts_with("error 2: ")) << result.err;
        // A usage error writes nothing to stdout, only the "error 2:" line on stderr.
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
    const RunResult environment =
        runTessel({"info"}, folder, {{"TESSEL_CONNECT", "udp:127.0.0.1:1"}});
    EXPECT_EQ(environment.exitStatus, 2);
    EXPECT_TRUE(environment.err.starts_with("error 2: TESSEL_CONNECT: ")) << environment.err;
}

// With logging off a run has no business in the user's folders.
TEST_F(TesselProgram, ARunCreatesNothingInTheUsersFolders) {
    // The user folders that runTessel points the program at lie under the test folder, so anything
    // written there would show up in it.
    std::filesystem::create_directories(folder / "home");
    ASSERT_EQ(run("tk81r", {"info"}).exitStatus, 0);
    // A failing register read must not leave files behind either.
    ASSERT_EQ(run("tk81r", {"cmd", "107", "R[TAB]23999[TAB]"}).exitStatus, 1);
    EXPECT_TRUE(std::filesystem::is_empty(folder / "home"));
    EXPECT_FALSE(std::filesystem::exists(folder / "data"));
}

TEST_F(TesselProgram, InvalidUtf8InTheParametersIsRefusedBeforeConnecting) {
    const RunResult bad = run("tk81r", {"cmd", "107", kNotUnicodeParameters});
    EXPECT_EQ(bad.exitStatus, 2);
    // The offset counts bytes of the parameter string, and the text before it is "R" and a tab.
    EXPECT_EQ(bad.err, "error 2: PARAMS: invalid UTF-8 at byte offset 2\n");
    EXPECT_TRUE(bad.out.empty());
}

TEST_F(TesselProgram, ConnectionFromTheEnvironmentOrTheSettingsFile) {
    // The environment variable alone selects the QN 12 simulator.
    const RunResult environment =
        runTessel({"info"}, folder, {{"TESSEL_CONNECT", connection("qn12")}});
    ASSERT_EQ(environment.exitStatus, 0) << environment.err;
    EXPECT_EQ(lines(environment.out).back(), "model: QN 12");

    std::filesystem::create_directories(folder / "Settings");
    // A settings file in the test folder, with CRLF line ends, points at the TK-81 R, and it is
    // used only because no TESSEL_CONNECT is passed here.
    std::ofstream(folder / "Settings" / "settings.ini")
        << "[Program]\r\nCommunicationType=TCPIP\r\nPort=" << simulatorPort("tk81r")
        << "\r\nIPAddress=127.0.0.1\r\n";
    const RunResult settings = runTessel({"info"}, folder);
    ASSERT_EQ(settings.exitStatus, 0) << settings.err;
    EXPECT_EQ(lines(settings.out).back(), "model: TK-81 R");
}

}  // namespace
}  // namespace tessel::cli::test
