// tessel describe and tessel call end to end against the TK-81 R simulator.

#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "errors/error_text.h"
#include "run_tessel.h"

namespace tessel::cli::test {
namespace {

// Fixture with a temporary folder per process. Calls go to the shared tk81r simulator, or to a
// port given by the test.
class DescribedCommands : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The helper prepends --connect and call. --json, when wanted, is inserted last so that it
    // comes first, before --connect.
    RunResult call(std::vector<std::string> arguments, int port = simulatorPort("tk81r"),
                   bool json = false) {
        arguments.insert(arguments.begin(), {"--connect", loopbackConnection(port), "call"});
        if (json) arguments.insert(arguments.begin(), "--json");
        return runTessel(arguments, folder);
    }
    // Builds the expected stderr line for a code: "error", the code and its English catalogue
    // text.
    static std::string refusal(std::int32_t code) {
        return "error " + std::to_string(code) + ": " +
               errorText_ByCode(code, TErrorLanguages::English) + "\n";
    }

    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("tessel_e2e_described_" + std::to_string(::getpid()));
};

TEST_F(DescribedCommands, DescribeNeedsNoRegister) {
    const RunResult one = runTessel({"describe", "Set_EcrLogNumber"}, folder);
    ASSERT_EQ(one.exitStatus, 0) << one.err;
    // For each input the description gives its type, whether it is required, its range and its
    // default. The command is also listed under its other names.
    EXPECT_EQ(one.out,
              "Set_EcrLogNumber (command 255, variant 5, version 1; also "
              "255_Params_Set_EcrLogNumber, Params_Set_EcrLogNumber)\n"
              "  in  Name: text, required, 1..255 characters = EcrLogNumber\n"
              "  in  Index: integer, 0..2147483647 = 0\n"
              "  in  Value: integer, required, 0..9999\n"
              "  out ErrorCode: integer, required\n");

    const RunResult all = runTessel({"--json", "describe", "255"}, folder);
    ASSERT_EQ(all.exitStatus, 0) << all.err;
    const auto commands = nlohmann::json::parse(all.out).at("commands");
    // Command 255 has 16 named variants.
    ASSERT_EQ(commands.size(), 16u);
    EXPECT_EQ(commands[0].at("names")[2], "Get_PrintColumns");
    EXPECT_EQ(commands[0].at("outputs")[1].at("name"), "output_Value");

    const RunResult none = runTessel({"describe", "Get_Nothing"}, folder);
    // An unknown name exits with status 2 and prints nothing on stdout.
    EXPECT_EQ(none.exitStatus, 2);
    EXPECT_TRUE(none.out.empty());
}

TEST_F(DescribedCommands, CallWritesAndReadsANamedParameter) {
    const RunResult set = call({"Set_EcrLogNumber", "Value=17"});
    ASSERT_EQ(set.exitStatus, 0) << set.err;
    // A success prints the code and its text, then each output.
    EXPECT_EQ(set.out, "0: " + errorText_ByCode(0, TErrorLanguages::English) + "\nErrorCode: 0\n");

    const RunResult get = call({"Get_EcrLogNumber"}, simulatorPort("tk81r"), true);
    ASSERT_EQ(get.exitStatus, 0) << get.err;
    const auto object = nlohmann::json::parse(get.out);
    EXPECT_EQ(object.at("code"), 0);
    // Output values come back as JSON strings, "17" rather than 17.
    EXPECT_EQ(object.at("outputs"), (nlohmann::json{{"ErrorCode", "0"}, {"output_Value", "17"}}));
}

TEST_F(DescribedCommands, ARegisterRefusalIsAnOutputAndExitsWithOne) {
    const RunResult result = call({"Get_OperName", "Index=99"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.out.find("ErrorCode: -112202\n"), std::string::npos) << result.out;
    // The first output line is the refusal text without the "error " prefix, "-112202: ...".
    EXPECT_EQ(result.out.substr(0, result.out.find('\n') + 1),
              refusal(-112202).substr(std::string("error ").size()));
    EXPECT_EQ(result.err, "") << "shown once, as the result";
}

TEST_F(DescribedCommands, RefusedInputsNeverReachTheRegister) {
    // A port nothing listens on: any attempt to connect would exit with 3.
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
    };
    // 10000 is above the 0..9999 range, "abc" is not an integer, Value is missing, and 31
    // characters is too long for the name. The four cases without an expected text cover a tab in
    // text, an unknown parameter, a missing '=', and an unknown command.
    const Case cases[] = {
        {{"Set_EcrLogNumber", "Value=10000"}, refusal(-10511)},
        {{"Set_EcrLogNumber", "Value=abc"}, refusal(-10510)},
        {{"Set_EcrLogNumber"}, refusal(-10500)},
        {{"Set_OperName", "Value=" + std::string(31, 'a')}, refusal(-10502)},
        {{"Set_OperName", "Value=Ana[TAB]5"}, ""},
        {{"Set_OperName", "Colour=red"}, ""},
        {{"Set_OperName", "Value"}, ""},
        {{"Get_Nothing"}, ""},
    };
    for (const Case& c : cases) {
        // closedPort means any attempt to connect would give status 3, so status 2 proves the
        // input was refused first.
        const RunResult result = call(c.arguments, closedPort());
        EXPECT_EQ(result.exitStatus, 2) << c.arguments[0] << result.err;
        EXPECT_TRUE(result.out.empty()) << result.out;
        // An empty expectation checks only the status and the empty stdout.
        if (!c.err.empty()) {
            EXPECT_EQ(result.err, c.err);
        }
    }
}

}  // namespace
}  // namespace tessel::cli::test
