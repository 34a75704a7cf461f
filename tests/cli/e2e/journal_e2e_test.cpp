// tessel journal against a register of its own: documents by number and by
// period to stdout, a file and JSON, lines streamed as they arrive, and
// Ctrl+C keeping what was received.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "run_tessel.h"
#include "sim/sim_simulator.h"

namespace tessel::cli::test {
namespace {

// Documents 1, 2, 4 and 5 of July 2024 (3 is missing): a bold heading and
// `lines` - 1 numbered lines each.
void seedJournal(sim::Simulator& simulator, int lines) {
    // Replaces the whole journal so each test starts from these four documents, dated the 1st,
    // 2nd, 4th and 5th of July at 10:00 to match their numbers.
    simulator.registerState().update([lines](sim::RegisterState& s) {
        s.journal.clear();
        for (const int n : {1, 2, 4, 5}) {
            sim::JournalDocument d{n, sim::makeLocalTime(2024, 7, n, 10, 0, 0), {}};
            // The heading carries caret markers; document() shows how it is printed: plain TOTAL,
            // padded with spaces, then the number.
            d.lines.push_back("^T^O^T^A^L  " + std::to_string(n));
            // With lines = 3 this adds n/2 and n/3, three lines per document; with 200 it adds n/2
            // up to n/200.
            for (int i = 2; i <= lines; ++i)
                d.lines.push_back(std::to_string(n) + "/" + std::to_string(i));
            s.journal.push_back(d);
        }
    });
}

// Expected text output for one document seeded with three lines, e.g. document(4) is "TOTAL
// 4\n4/2\n4/3\n".
std::string document(int n) {
    return "TOTAL       " + std::to_string(n) + "\n" + std::to_string(n) + "/2\n" +
           std::to_string(n) + "/3\n";
}

class JournalProgram : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder);
        simulator->start();
        seedJournal(*simulator, 3);
    }
    void TearDown() override {
        simulator->stop();
        std::filesystem::remove_all(folder);
    }
    std::vector<std::string> connected(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(),
                         {"--connect", loopbackConnection(simulator->tcpPort())});
        return arguments;
    }
    RunResult tessel(std::vector<std::string> arguments) {
        return runTessel(connected(std::move(arguments)), folder);
    }

    // Held by pointer so a test can stop it and put a simulator with other options in its place.
    std::unique_ptr<sim::Simulator> simulator =
        std::make_unique<sim::Simulator>(sim::SimulatorOptions{});
    // The process id in the folder name keeps test processes running side by side from sharing
    // files.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tessel_journal_" + std::to_string(::getpid()));
};

TEST_F(JournalProgram, DocumentsGoToStdoutAFileOrJson) {
    // The range 2-4 yields only documents 2 and 4, because document 3 is not in the journal.
    const RunResult text = tessel({"journal", "--docs", "2-4"});
    ASSERT_EQ(text.exitStatus, 0) << text.err;
    EXPECT_EQ(text.out, document(2) + document(4));
    // A report of what was read goes to stderr, keeping stdout to the document text alone.
    EXPECT_NE(text.err.find("documents 2 ("), std::string::npos) << text.err;

    // The file is filled first, so the check below shows that -o replaces it rather than
    // appending.
    std::ofstream(folder / "ej.txt") << "earlier";
    const RunResult file = tessel({"journal", "--docs", "5", "-o", (folder / "ej.txt").string()});
    ASSERT_EQ(file.exitStatus, 0) << file.err;
    std::ifstream in(folder / "ej.txt", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The file starts with three bytes that stdout did not get, followed by the same text.
    EXPECT_EQ(bytes.str(), "\xEF\xBB\xBF" + document(5));

    const RunResult json = tessel({"--json", "journal", "--docs", "4-5"});
    ASSERT_EQ(json.exitStatus, 0) << json.err;
    std::istringstream lines(json.out);
    std::string line;
    std::vector<nlohmann::json> objects;
    while (std::getline(lines, line)) objects.push_back(nlohmann::json::parse(line));
    // Two documents plus the summary; the summary's 6 lines are 2 documents times 3 lines each.
    ASSERT_EQ(objects.size(), 3u) << json.out;
    EXPECT_EQ(objects[0],
              nlohmann::json::parse(R"({"number": 4, "lines": ["TOTAL       4", "4/2", "4/3"]})"));
    EXPECT_EQ(objects[1].at("number"), 5);
    EXPECT_EQ(objects[2].at("ok"), true);
    EXPECT_EQ(objects[2].at("documents"), 2);
    EXPECT_EQ(objects[2].at("lines"), 6);
}

TEST_F(JournalProgram, APeriodReadsItsDocumentsOrSaysItHasNone) {
    // The period from the 2nd at 00:00 to the 4th at 23:59 holds documents 2 and 4, both dated at
    // 10:00.
    const RunResult found =
        tessel({"journal", "--from", "2024-07-02 00:00", "--to", "2024-07-04 23:59"});
    ASSERT_EQ(found.exitStatus, 0) << found.err;
    EXPECT_EQ(found.out, document(2) + document(4));

    const RunResult none =
        tessel({"journal", "--from", "2023-03-26 01:30", "--to", "2023-03-26 03:00"});
    EXPECT_EQ(none.exitStatus, 0) << none.err;
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("No documents in the period"), std::string::npos) << none.err;
}

TEST_F(JournalProgram, OnlyAWholeDownloadWithLinesReplacesTheFile) {
    // Contents with CR LF and the three leading bytes in the middle, so any rewrite, conversion or
    // truncation would change them.
    const std::string keep = "kept\r\n\xEF\xBB\xBFnot a journal\n";
    std::ofstream(folder / "keep.txt", std::ios::binary) << keep;
    const std::string path = (folder / "keep.txt").string();
    const auto kept = [&] {
        std::ifstream in(folder / "keep.txt", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    // Paper end makes printing fail, which the --print case relies on for its exit status of 1.
    simulator->registerState().update([](sim::RegisterState& s) { s.paperEnd = true; });
    struct Case {
        std::vector<std::string> arguments;
        int exitStatus;
    } const cases[] = {
        {{"journal", "--docs", "3", "-o", path}, 0},  // a range without documents
        {{"journal", "--from", "2023-03-26 01:30", "--to", "2023-03-26 03:00", "-o", path}, 0},
        {{"journal", "--docs", "1-2", "--print", "-o", path}, 1},  // the first print refused
    };
    // Each case either yields no lines or fails, so each must leave the file byte for byte as it
    // was and say nothing was written.
    for (const Case& c : cases) {
        const RunResult run = tessel(c.arguments);
        EXPECT_EQ(run.exitStatus, c.exitStatus) << c.arguments[2] << ": " << run.err;
        EXPECT_EQ(kept(), keep) << c.arguments[2];
        EXPECT_NE(run.err.find("nothing written to " + path), std::string::npos) << run.err;
    }
    // In JSON, a download without lines reports 0 lines and carries no file key.
    const auto json =
        nlohmann::json::parse(tessel({"--json", "journal", "--docs", "3", "-o", path}).out);
    EXPECT_EQ(json.at("lines"), 0);
    EXPECT_FALSE(json.contains("file")) << json;
    EXPECT_EQ(kept(), keep);

    // Only a whole download with lines replaces the file, leading bytes included.
    const RunResult whole = tessel({"journal", "--docs", "1", "-o", path});
    ASSERT_EQ(whole.exitStatus, 0) << whole.err;
    EXPECT_EQ(kept(), "\xEF\xBB\xBF" + document(1));
}

TEST_F(JournalProgram, ControlCharactersOfALineReachTheTerminalEscaped) {
    simulator->registerState().update([](sim::RegisterState& s) {
        // The \x1D is split from the next literal because a hex escape would otherwise take the A
        // as one of its digits.
        s.journal = {{9,
                      sim::makeLocalTime(2024, 7, 9, 10, 0, 0),
                      {"\x1D"
                       "A\x1D\x1b[2J\x1b]0;x"}}};
    });
    // On the terminal each \x1D comes out as a TAB and each \x1b as the four characters \x1b, so
    // no escape sequence reaches it raw.
    const RunResult text = tessel({"journal", "--docs", "9"});
    ASSERT_EQ(text.exitStatus, 0) << text.err;
    // The columns stay TABs; nothing else of the line is raw.
    EXPECT_EQ(text.out, "\tA\t\\x1b[2J\\x1b]0;x\n");

    const RunResult file = tessel({"journal", "--docs", "9", "-o", (folder / "ej.txt").string()});
    ASSERT_EQ(file.exitStatus, 0) << file.err;
    std::ifstream in(folder / "ej.txt", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The file gets the same TABs but keeps the escape bytes exactly as received.
    EXPECT_EQ(bytes.str(), "\xEF\xBB\xBF\tA\t\x1b[2J\x1b]0;x\n") << "the file keeps the line exact";
}

TEST_F(JournalProgram, WrongRangesAreRefusedBeforeAnythingIsSent) {
    // Each case names the text its message must contain; every case is a usage error with exit 2.
    struct Case {
        std::vector<std::string> arguments;
        const char* said;
    } const cases[] = {
        {{"journal", "--docs", "7-5"}, "\"From number\" cannot be bigger than \"To number\""},
        {{"journal", "--docs", "0"}, "not a document number"},
        {{"journal", "--docs", "5-x"}, "not a document number"},
        {{"journal", "--from", "2024-07-02 00:01", "--to", "2024-07-02 00:00"},
         "End date cannot be smaller than start date!"},
        {{"journal", "--from", "2024-07-02", "--to", "2024-07-03 00:00"}, "YYYY-MM-DD HH:MM"},
        {{"journal", "--from", "2024-07-02 00:00"}, "--to"},
        {{"journal"}, "--docs"},
        {{"journal", "--docs", "1", "--from", "2024-07-02 00:00", "--to", "2024-07-03 00:00"},
         "excludes"},
    };
    // No register behind the connection: a refusal never gets as far as connecting.
    for (const Case& c : cases) {
        // closedPort() gives a port nothing listens on; a failed connection ends with 3 elsewhere,
        // so a status of 2 shows the refusal came before any connecting.
        std::vector<std::string> arguments{"--connect",
                                           "tcp:127.0.0.1:" + std::to_string(closedPort())};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const RunResult run = runTessel(arguments, folder);
        EXPECT_EQ(run.exitStatus, 2) << c.said << ": " << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
}

TEST_F(JournalProgram, LinesReachAPipeAsTheyArriveAndAStopKeepsThem) {
    // A slow register with long documents: the download takes seconds.
    simulator->stop();
    sim::SimulatorOptions slow;
    slow.busyMs = 20;
    simulator = std::make_unique<sim::Simulator>(slow);
    simulator->start();
    // 200 lines each: for document 1 that is the heading, then 1/2 up to 1/200.
    seedJournal(*simulator, 200);

    // Ctrl+C and SIGTERM end the download the same way, with its report.
    std::vector<std::pair<const char*, void (*)(const RunningTessel&)>> stops{
        {"Ctrl+C", interruptTessel}};
#ifndef _WIN32
    // SIGTERM is sent only where it exists, so on Windows only Ctrl+C is tried.
    stops.emplace_back("SIGTERM", terminateTessel);
#endif
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        const RunningTessel running = startTessel(connected({"journal", "--docs", "1-5"}), folder);
        // Waits at most 20 s for the first line; what it answers may already hold more than one
        // line.
        std::string out = readFirstLine(running, std::chrono::seconds(20));
        // The first line is out while the program still has hundreds to read.
        EXPECT_EQ(out.substr(0, out.find('\n') + 1), "TOTAL       1\n");
        // Still running shows that the line arrived mid-download, not after the program had ended.
        EXPECT_TRUE(stillRunning(running));

        stop(running);
        const RunResult rest = finishTessel(running);
        out += rest.out;
        EXPECT_GT(rest.exitStatus, 0) << "ended by its own report, not by the signal";
        // The report names the document the stop fell in.
        EXPECT_NE(rest.err.find("(document 1)"), std::string::npos) << rest.err;
        // Every line received is out, whole, in order.
        std::string expected = "TOTAL       1\n";
        for (int i = 2; expected.size() < out.size(); ++i)
            expected += "1/" + std::to_string(i) + "\n";
        EXPECT_EQ(out, expected);
        // The bound is 900 bytes (150 lines of six characters), so the stop came well before all
        // 200 lines of document 1 had arrived.
        EXPECT_LT(out.size(), std::string("1/200\n").size() * 150);
    }
}

}  // namespace
}  // namespace tessel::cli::test
