// What the tessel program leaves in files and on the terminal: a path that
// cannot be written is refused before anything is sent, a run that fails
// leaves an earlier file as it was, a delete says what it deleted, and text
// from the register reaches a terminal escaped but a file exact.

#include <nlohmann/json.hpp>

#include "program_test.h"
#include "records/csv.h"
#include "support/frame_responder.h"
#include "support/loopback_listener.h"

namespace tessel::cli::test {
namespace {

namespace fs = std::filesystem;
using tessel::test::FrameResponder;
using tessel::test::LoopbackListener;
using tessel::test::RequestFrame;
using tessel::test::ResponderReply;

// A register that answers the status request and the identification and
// refuses everything after them ("EJ error: Bad record in EJ").
ResponderReply refusingRegister(const RequestFrame& request) {
    // Only the status and identification commands get a 0 followed by the twelve fields F0 to F11,
    // each ending in a tab. Every other command number keeps -105004 as its only field, so each
    // read below is refused by the register itself.
    constexpr std::uint16_t kStatus = 74, kIdentification = 90;
    std::string fields = "-105004\t";
    if (request.command == kStatus || request.command == kIdentification) {
        fields = "0\t";
        for (int i = 0; i < 12; ++i) fields += "F" + std::to_string(i) + "\t";
    }
    return tessel::test::answerFrame(request, Bytes(fields.begin(), fields.end()));
}

// Every command that writes a file from what it reads, writing to `path`.
std::vector<std::vector<std::string>> readsTo(const std::string& path) {
    // Each entry is the whole argument list after the connection, and its first word labels the
    // failure messages of the tests. `comms read` takes the path as a positional argument rather
    // than after -o.
    return {
        {"articles", "read", "--from", "1", "--to", "3", "-o", path},
        {"clients", "read", "--from", "1", "--to", "3", "-o", path},
        {"operators", "read", "-o", path},
        {"journal", "--docs", "1-3", "-o", path},
        {"backup", "-o", path},
        {"comms", "read", path},
    };
}

using OutputFiles = ProgramTest;

// Six reads aim into a folder that does not exist, and one aims -o at the scratch folder itself.
// Each must exit with 2 and the exact message, while the responder records no request.
TEST_F(OutputFiles, APathThatCannotBeWrittenIsRefusedBeforeAnythingIsSent) {
    LoopbackListener listener;
    FrameResponder registerSide(listener, refusingRegister);
    const std::string missing = (folder / "missing" / "x.csv").string();
    struct Case {
        std::vector<std::string> arguments;
        std::string said;
    };
    std::vector<Case> cases;
    for (auto& arguments : readsTo(missing))
        cases.push_back({arguments, missing + ": No such file or directory"});
    cases.push_back(
        {{"articles", "read", "-o", folder.string()}, folder.string() + ": Is a directory"});
    for (const Case& c : cases) {
        const RunResult run = tesselAt(listener.port(), c.arguments);
        EXPECT_EQ(run.exitStatus, 2) << c.arguments[0] << ": " << run.err;
        EXPECT_EQ(run.err, "error 2: " + c.said + "\n") << c.arguments[0];
        // An empty request list shows that the path was refused before any frame went out, not
        // after a failed read.
        EXPECT_TRUE(registerSide.requests().empty()) << c.arguments[0] << " reached the register";
    }
    // A refusal must neither create the missing folder nor touch the folder it was pointed at.
    EXPECT_FALSE(fs::exists(folder / "missing"));
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(OutputFiles, ARefusedReadLeavesTheEarlierFileAsItWas) {
    LoopbackListener listener;
    FrameResponder registerSide(listener, refusingRegister);
    // The earlier content has a UTF-8 byte order mark and CRLF line ends, so comparing byte for
    // byte catches any rewrite, not only an emptied file.
    const std::string earlier = "\xEF\xBB\xBF\"kept\";\r\n\"as it was\";\r\n";
    const std::string path = file("keep.csv", earlier);
    for (const auto& arguments : readsTo(path)) {
        const RunResult run = tesselAt(listener.port(), arguments);
        // Exit 1 with the register's code in the error means the read reached the register and was
        // refused there. In the test before, the path itself was refused, with exit 2.
        EXPECT_EQ(run.exitStatus, 1) << arguments[0] << ": " << run.err;
        EXPECT_NE(run.err.find("-105004"), std::string::npos) << arguments[0] << ": " << run.err;
        EXPECT_EQ(content("keep.csv"), earlier) << arguments[0];
        // A failed run must also leave no file named after the target with .tmp added.
        EXPECT_FALSE(fs::exists(path + ".tmp")) << arguments[0];
    }
}

// Uses a simulator of its own, seeded with PLU 1 to 5 and 7 and clients 1 to 5 and 9. Article 7
// and client 9 carry control bytes (ESC, CR, LF, BEL) in their names.
class RegisterText : public OwnRegisterProgramTest {
protected:
    void SetUp() override {
        OwnRegisterProgramTest::SetUp();
        simulator.registerState().update([](sim::RegisterState& s) {
            for (int plu = 1; plu <= 5; ++plu) s.articles[plu].name = "Artikal";
            s.articles[7].name = "Sok\x1b[2J\rX";
            for (int id = 1; id <= 5; ++id) s.clients[id].name = "Kupac";
            s.clients[9].name = "A\r\nB\x07";
        });
    }
    // Each call takes a fresh snapshot, so it sees the deletes of the runs before it.
    std::vector<int> plus() {
        std::vector<int> numbers;
        for (const auto& [plu, article] : state().articles) numbers.push_back(plu);
        return numbers;
    }
    std::vector<int> clientIds() {
        std::vector<int> numbers;
        for (const auto& [id, client] : state().clients) numbers.push_back(id);
        return numbers;
    }
};

TEST_F(RegisterText, ADeleteSaysWhatItDeleted) {
    // The range 2 to 4 removes PLU 2, 3 and 4 with one command, leaving 1, 5 and 7.
    const RunResult range = tessel({"articles", "delete", "--from", "2", "--to", "4"});
    ASSERT_EQ(range.exitStatus, 0) << range.err;
    EXPECT_EQ(range.out, "deleted PLU 2..4 (1 commands)\n");
    EXPECT_EQ(plus(), (std::vector<int>{1, 5, 7}));

    const RunResult clients = tessel({"--json", "clients", "delete", "--from", "1", "--to", "3"});
    ASSERT_EQ(clients.exitStatus, 0) << clients.err;
    EXPECT_EQ(nlohmann::json::parse(clients.out).at("deleted"),
              nlohmann::json::parse(R"({"from": 1, "to": 3})"));
    EXPECT_EQ(clientIds(), (std::vector<int>{4, 5, 9}));

    // Some by number: as many as the register took, as before.
    const RunResult some = tessel({"--json", "clients", "delete", "4", "5"});
    EXPECT_EQ(nlohmann::json::parse(some.out).at("deleted"), 2);

    const RunResult all = tessel({"--json", "articles", "delete", "--all"});
    ASSERT_EQ(all.exitStatus, 0) << all.err;
    const auto json = nlohmann::json::parse(all.out);
    EXPECT_EQ(json.at("ok"), true);
    EXPECT_EQ(json.at("deleted"), "all");
    EXPECT_TRUE(plus().empty());
    // Without --json, the plain text says the same thing for --all.
    EXPECT_EQ(tessel({"clients", "delete", "--all"}).out, "deleted all (1 commands)\n");
    EXPECT_TRUE(clientIds().empty());
}

TEST_F(RegisterText, NamesReachTheTerminalEscapedAndTheFileExact) {
    // On the terminal the CSV shows ESC and CR as \x1b and \r, and the raw ESC byte must not
    // appear anywhere.
    const RunResult article = tessel({"articles", "read", "--from", "7", "--to", "7"});
    ASSERT_EQ(article.exitStatus, 0) << article.err;
    EXPECT_NE(article.out.find("\"7\";\"Sok\\x1b[2J\\rX\";"), std::string::npos) << article.out;
    EXPECT_EQ(article.out.find('\x1b'), std::string::npos);

    const RunResult client = tessel({"clients", "read", "--from", "9", "--to", "9"});
    ASSERT_EQ(client.exitStatus, 0) << client.err;
    EXPECT_NE(client.out.find("\"9\";\"A\\r\\nB\\x07\";"), std::string::npos) << client.out;
    // One line for the header and one for the client, nothing raw between.
    EXPECT_EQ(std::count(client.out.begin(), client.out.end(), '\n'), 2);
    EXPECT_EQ(client.out.find('\x07'), std::string::npos);

    // With -o the names go to the file byte for byte. readCsv must parse the header plus one
    // record, and column 1 holds the exact name.
    ASSERT_EQ(tessel({"articles", "read", "--from", "7", "--to", "7", "-o", "a.csv"}).exitStatus,
              0);
    ASSERT_EQ(tessel({"clients", "read", "--from", "9", "--to", "9", "-o", "c.csv"}).exitStatus, 0);
    const std::vector<TCsvLine> articles = readCsv(content("a.csv"));
    ASSERT_EQ(articles.size(), 2u);
    EXPECT_EQ(articles[1].values.at(1), "Sok\x1b[2J\rX");
    const std::vector<TCsvLine> clients = readCsv(content("c.csv"));
    ASSERT_EQ(clients.size(), 2u) << "the line break stays inside its quoted value";
    EXPECT_EQ(clients[1].values.at(1), "A\r\nB\x07");
}

}  // namespace
}  // namespace tessel::cli::test
