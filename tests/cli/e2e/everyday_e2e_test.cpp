// The tessel program as a new user and a script meet it: versions, help,
// mistyped commands, refusals, text the register cannot store, and batches
// over one connection (against the simulators started for the suite).

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "errors/error_text.h"
#include "run_tessel.h"

namespace tessel::cli::test {
namespace {

// Returns the English catalogue text for a code, as the program prints it.
std::string catalogue(std::int32_t code) {
    return errorText_ByCode(code, TErrorLanguages::English);
}

// Counts occurrences by resuming the search one past each match, so overlaps count: "aa" occurs
// twice in "aaa".
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The names listed under "Subcommands:" in a help text.
std::vector<std::string> subcommandsOf(const std::string& help) {
    std::vector<std::string> names;
    // If the heading is missing, find gives npos and std::min turns it into the size, so the text
    // is empty and no names are returned.
    std::istringstream in(help.substr(std::min(help.find("Subcommands:"), help.size())));
    // A line matches only if, after two spaces, it starts with a lowercase name followed by
    // whitespace. Option lines starting with '-' and deeper-indented lines are skipped.
    const std::regex entry(R"(  ([a-z][a-z0-9-]*)\s.*)");
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (std::regex_match(line, match, entry)) names.push_back(match[1]);
    }
    return names;
}

// Fixture for everyday use against the shared tk81r simulator, with a temporary folder per
// process.
class EverydayUse : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static std::string connection() { return loopbackConnection(simulatorPort("tk81r")); }
    // Prepends --connect so the command goes to the simulator.
    RunResult run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--connect", connection()});
        return runTessel(arguments, folder);
    }
    // Writes the lines to lines.txt and runs them as a batch. Extra arguments go between --connect
    // and "batch", where the global options stand.
    RunResult batch(const std::string& lines, std::vector<std::string> arguments = {}) {
        std::ofstream(folder / "lines.txt") << lines;
        arguments.insert(arguments.begin(), {"--connect", connection()});
        arguments.insert(arguments.end(), {"batch", (folder / "lines.txt").string()});
        return runTessel(arguments, folder);
    }

    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("tessel_e2e_everyday_" + std::to_string(::getpid()));
};

TEST_F(EverydayUse, VersionAndHelpNeedNoRegister) {
    const RunResult version = runTessel({"--version"}, folder);
    EXPECT_EQ(version.exitStatus, 0);
    // The whole output must be "tessel", three dot-separated numbers and a newline.
    EXPECT_TRUE(std::regex_match(version.out, std::regex(R"(tessel \d+\.\d+\.\d+\n)")))
        << version.out;

    const RunResult help = runTessel({"--help"}, folder);
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.out.find("Exit status: 0 done, 1 the register refused, 2 usage error, "
                            "3 connection or protocol failure."),
              std::string::npos)
        << help.out;

    const RunResult cmd = runTessel({"cmd", "--help"}, folder);
    EXPECT_NE(cmd.out.find("tessel --connect tcp:127.0.0.1:3999 cmd 107 'R[TAB]5[TAB]'"),
              std::string::npos)
        << cmd.out;
    // Different first and last positions mean the help shows [TAB] at least twice.
    EXPECT_NE(cmd.out.find("[TAB]"), cmd.out.rfind("[TAB]")) << "how to write parameters";
}

// Every subcommand, nested ones too and those added later, shows an example.
TEST_F(EverydayUse, EverySubcommandsHelpCarriesAnExample) {
    // A depth-first walk over a stack of command paths. The empty path is the top-level help,
    // which is read for its subcommands but not checked for an example.
    std::vector<std::vector<std::string>> pending{{}};
    std::size_t seen = 0;
    while (!pending.empty()) {
        std::vector<std::string> path = pending.back();
        pending.pop_back();
        std::vector<std::string> arguments = path;
        arguments.push_back("--help");
        const RunResult help = runTessel(arguments, folder);
        // ASSERT ends the walk at the first help that fails.
        ASSERT_EQ(help.exitStatus, 0) << testing::PrintToString(path);
        if (!path.empty()) {
            ++seen;
            EXPECT_NE(help.out.find("Example: tessel "), std::string::npos)
                << testing::PrintToString(path) << help.out;
        }
        for (const std::string& name : subcommandsOf(help.out)) {
            pending.push_back(path);
            pending.back().push_back(name);
        }
    }
    // At least 9 subcommand helps must be seen, so a broken parse cannot pass with zero.
    EXPECT_GE(seen, 9u) << "the walk found the subcommands";
}

TEST_F(EverydayUse, AMistypedCommandIsNamedWithTheClosestOne) {
    const struct {
        std::vector<std::string> arguments;
        std::string line;
    } cases[] = {
        {{"inf"}, "error 2: unknown command 'inf'; did you mean 'info'?\n"},
        {{"--json", "artcles", "read"},
         "error 2: unknown command 'artcles'; did you mean 'articles'?\n"},
        {{"articles", "raed"}, "error 2: unknown command 'raed'; did you mean 'read'?\n"},
        {{"reboot"},
         "error 2: unknown command 'reboot'; the commands are batch, ports, info, find, cmd, "},
    };
    // A close name is suggested. For "reboot" there is none, so the command list follows, and
    // starts_with allows the rest of it.
    for (const auto& c : cases) {
        const RunResult result = runTessel(c.arguments, folder);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_TRUE(result.err.starts_with(c.line)) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
}

// A refusal is shown once: on stdout as the result, never repeated on stderr.
TEST_F(EverydayUse, ARefusalIsPrintedOnceAndJsonSaysItWasNoSuccess) {
    // Deleting PLU 23998 first makes the read below refuse whatever earlier runs left. The
    // delete's own result does not matter.
    run({"cmd", "107", "D[TAB]23998[TAB]"});  // absent either way afterwards
    const RunResult text = run({"cmd", "107", "R[TAB]23998[TAB]"});
    EXPECT_EQ(text.exitStatus, 1);
    // The code with its catalogue text comes first, then the raw reply.
    EXPECT_EQ(text.out, "-111004: " + catalogue(-111004) + "\n-111004\n");
    EXPECT_TRUE(text.err.empty()) << text.err;

    const RunResult json = run({"--json", "cmd", "107", "R[TAB]23998[TAB]"});
    EXPECT_EQ(json.exitStatus, 1);
    EXPECT_TRUE(json.err.empty()) << json.err;
    const auto object = nlohmann::json::parse(json.out);
    EXPECT_EQ(object.at("ok"), false);
    EXPECT_EQ(object.at("code"), -111004);

    const RunResult call = run({"--json", "call", "Get_OperName", "Index=99"});
    EXPECT_EQ(call.exitStatus, 1);
    EXPECT_TRUE(call.err.empty()) << call.err;
    EXPECT_EQ(nlohmann::json::parse(call.out).at("ok"), false);

    // A command that succeeds reports ok true, for contrast.
    const RunResult fine = run({"--json", "cmd", "74"});
    EXPECT_EQ(fine.exitStatus, 0);
    EXPECT_EQ(nlohmann::json::parse(fine.out).at("ok"), true);
}

TEST_F(EverydayUse, TextOutsideTheCodePageIsRefusedUnlessLossy) {
    // Counted as typed, with each [TAB] as five characters: 12 other characters and 13 tabs make
    // 77, so text appended here starts at character 78.
    const std::string article =
        "P[TAB]79[TAB]A[TAB]1[TAB]0[TAB]1.00[TAB][TAB]0[TAB]0[TAB][TAB]"
        "[TAB][TAB][TAB]";
    const RunResult refused = run({"cmd", "107", article + "Čaj[TAB]"});
    EXPECT_EQ(refused.exitStatus, 2) << refused.out;
    EXPECT_EQ(refused.err,
              "error 2: PARAMS: \"Č\" at character 78 is not in the register's code page 1251; "
              "--lossy sends it as \"?\"\n");
    EXPECT_TRUE(refused.out.empty());

    // A letter and a combining mark 1251 has no letter for are named together.
    const RunResult mark = run({"cmd", "107", "R[TAB]x\u0301[TAB]"});
    EXPECT_EQ(mark.exitStatus, 2) << mark.out;
    EXPECT_NE(mark.err.find("\"x\u0301\" at character 7 "), std::string::npos) << mark.err;

    // --lossy is an option of cmd, so it comes after "cmd".
    const RunResult lossy = run({"--trace", "cmd", "--lossy", "107", article + "Čaj[TAB]"});
    EXPECT_EQ(lossy.exitStatus, 0) << lossy.err;
    // The trace shows '?' in place of Č, between the tab bytes.
    EXPECT_NE(lossy.err.find("09 3F 61 6A 09 |"), std::string::npos) << lossy.err;

    // Serbian Cyrillic is in the code page and goes as it is.
    const RunResult cyrillic = run({"cmd", "107", article + "Ђус[TAB]"});
    // Ђ, у and с are in code page 1251, so this needs no --lossy.
    EXPECT_EQ(cyrillic.exitStatus, 0) << cyrillic.err;
}

TEST_F(EverydayUse, AnUnknownBracketedNameIsSentAsTypedWithAWarning) {
    const RunResult result = run({"--trace", "cmd", "90", "[TABB][ABC][TAB]"});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // [TABB] is six characters, so [ABC] begins at character 7.
    EXPECT_NE(result.err.find("warning: [TABB] at character 1 is not a special-symbol name; "
                              "sent as typed, without brackets\n"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("warning: [ABC] at character 7 is not a special-symbol name; "
                              "it sends nothing\n"),
              std::string::npos)
        << result.err;
    // The bytes of TABB are followed directly by the tab, because [ABC] adds nothing.
    EXPECT_NE(result.err.find("| 54 41 42 42 09 |"), std::string::npos) << result.err;
    // Exactly two warnings, one per unknown name: [TAB] itself raises none.
    EXPECT_EQ(count(result.err, "warning:"), 2u);
}

TEST_F(EverydayUse, ABatchRunsItsLinesOverOneConnection) {
    // One identification for the whole batch, as for a single command.
    const RunResult single = run({"--trace", "cmd", "74"});
    ASSERT_EQ(single.exitStatus, 0) << single.err;
    const RunResult lines = batch(
        "# set and read back\n"
        "call Set_EcrLogNumber Value=23\n"
        "\n"
        "--json call Get_EcrLogNumber\n"
        "cmd 74\n",
        {"--trace"});
    ASSERT_EQ(lines.exitStatus, 0) << lines.err;
    // The batch makes as many cmd 90 exchanges as one single command, so the connection setup is
    // not repeated per line.
    EXPECT_EQ(count(lines.err, " cmd 90 "), count(single.err, " cmd 90 ")) << lines.err;
    std::istringstream out(lines.out);
    std::string line;
    // The comment line and the blank line print nothing. The first output is Set_EcrLogNumber's
    // success line.
    std::getline(out, line);
    EXPECT_EQ(line, "0: " + catalogue(0));
    std::getline(out, line);  // ErrorCode: 0
    std::getline(out, line);
    EXPECT_EQ(nlohmann::json::parse(line).at("outputs").at("output_Value"), "23")
        << "--json for that line only";
    std::getline(out, line);
    EXPECT_EQ(line, "0: " + catalogue(0)) << "and text again after it";

    // An editor's byte-order mark before the first line is no part of it.
    const RunResult fromStdin = runTessel({"--connect", connection(), "batch", "-"}, folder, {},
                                          "\xEF\xBB\xBFinfo\ncmd 74\n");
    EXPECT_EQ(fromStdin.exitStatus, 0) << fromStdin.err;
    // The byte-order mark is stripped, so "info" is recognised, and its output runs straight into
    // the cmd 74 result.
    EXPECT_NE(fromStdin.out.find("model: TK-81 R\n0: "), std::string::npos) << fromStdin.out;
}

TEST_F(EverydayUse, ABatchStopsAtTheFirstFailureUnlessToldToKeepGoing) {
    // The second line passes every check and fails on the register.
    const std::string lines =
        "call Set_EcrLogNumber Value=24\n"
        "cmd 107 'R[TAB]23997[TAB]'\n"
        "cmd 74\n";
    const RunResult stopped = batch(lines);
    // The batch exits with the failing line's status, 1.
    EXPECT_EQ(stopped.exitStatus, 1);
    EXPECT_EQ(count(stopped.out, "0: " + catalogue(0) + "\n"), 1u) << stopped.out;
    EXPECT_NE(stopped.err.find("batch: line 2 failed; 1 line(s) after it not run"),
              std::string::npos)
        << stopped.err;

    std::ofstream(folder / "keep.txt") << lines;
    const RunResult kept = runTessel({"--connect", connection(), "--json", "batch", "--keep-going",
                                      (folder / "keep.txt").string()},
                                     folder);
    // With --keep-going all three lines run, and the exit status is the worst of them.
    EXPECT_EQ(kept.exitStatus, 1) << "the worst of 0, 1 and 0";
    std::istringstream out(kept.out);
    std::vector<bool> ok;
    for (std::string line; std::getline(out, line);)
        ok.push_back(nlohmann::json::parse(line).at("ok"));
    // With --json each line prints one JSON object on its own line.
    EXPECT_EQ(ok, (std::vector<bool>{true, false, true})) << kept.out << kept.err;
}

TEST_F(EverydayUse, ABatchWithABadLineRunsNothing) {
    // Nothing listens there: a line that ran would have to connect and exit with 3.
    std::ofstream(folder / "bad.txt")
        << "cmd 74\ninf\ncmd 90 'open\n--connect tcp:127.0.0.1:1 info\n"
           "batch -\n"
           // What a command checks itself, before it would connect.
           "cash in abc\narticles write none.csv\njournal -o /nonexistent/j.txt --docs 1\n"
           "cash in 1.00\n"
           // Nothing of an earlier line's value may stand in for a missing one.
           "call Set_EcrLogNumber Value=24\ncall Set_EcrLogNumber\n";
    const RunResult result =
        runTessel({"--connect", "tcp:127.0.0.1:" + std::to_string(closedPort()), "batch",
                   (folder / "bad.txt").string()},
                  folder);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_EQ(result.err,
              "error 2: line 2: unknown command 'inf'; did you mean 'info'?\n"
              "error 2: line 3: unterminated ' quote\n"
              "error 2: line 4: a line cannot change --connect\n"
              "error 2: line 5: a batch cannot run a batch\n"
              "error 2: line 6: Field \"Input cash:\": \"abc\" is not a number.\n"
              "error 2: line 7: cannot read none.csv\n"
              "error 2: line 8: /nonexistent/j.txt: No such file or directory\n"
              "error 2: line 11: error -10500: Missing input parameter. [INPUT]\n");

    const RunResult missing = runTessel({"batch", (folder / "none.txt").string()}, folder);
    // A batch file that cannot be read is a usage error, with status 2.
    EXPECT_EQ(missing.exitStatus, 2);
    EXPECT_TRUE(missing.err.starts_with("error 2: cannot read ")) << missing.err;
}

}  // namespace
}  // namespace tessel::cli::test
