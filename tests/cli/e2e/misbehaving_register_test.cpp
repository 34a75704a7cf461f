// The tessel program against registers that misbehave in the middle of a
// command, played over loopback: each run must end by its --timeout, or at
// once when the register hangs up, and say why.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "errors/error_text.h"
#include "link/frame.h"
#include "run_tessel.h"
#include "support/frame_responder.h"
#include "support/loopback_listener.h"

namespace tessel::cli::test {
namespace {

using namespace std::chrono_literals;
using tessel::test::FrameResponder;
using tessel::test::LoopbackListener;
using tessel::test::RequestFrame;
using tessel::test::ResponderReply;

// The command the misbehaviour is kept for; everything before it (the
// status read and the identification) is answered at once.
constexpr std::uint16_t kTroubleCommand = 62;

ResponderReply wellBehaved(const RequestFrame& request) {
    std::string fields = "0\t";
    for (int i = 0; i < 12; ++i) fields += "F" + std::to_string(i) + "\t";
    return tessel::test::answerFrame(request, Bytes(fields.begin(), fields.end()));
}

class MisbehavingRegister : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Runs `tessel --timeout SECONDS ARGS cmd 62` against a register that
    // answers the trouble command as `trouble` says; answers how long it took.
    std::chrono::steady_clock::duration run(
        std::function<ResponderReply(const RequestFrame&)> trouble,
        std::vector<std::string> arguments, const std::string& seconds = "2") {
        LoopbackListener listener;
        FrameResponder registerSide(listener, [&](const RequestFrame& request) {
            return request.command == kTroubleCommand ? trouble(request) : wellBehaved(request);
        });
        target = "127.0.0.1:" + std::to_string(listener.port());
        arguments.insert(arguments.begin(), {"--connect", "tcp:" + target, "--timeout", seconds});
        arguments.insert(arguments.end(), {"cmd", std::to_string(kTroubleCommand)});
        const auto start = std::chrono::steady_clock::now();
        result = runTessel(arguments, folder);
        return std::chrono::steady_clock::now() - start;
    }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tessel_trouble_" + std::to_string(::getpid()));
    std::string target;
    RunResult result;
};

TEST_F(MisbehavingRegister, ACommandEndsAtItsDeadlineAsATimeOut) {
    struct Case {
        const char* name;
        std::function<ResponderReply(const RequestFrame&)> trouble;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"busy forever: SYN every 200 ms",
         [](const RequestFrame&) {
             return ResponderReply{{frame::kSyn}, false, 200ms, true};
         },
         {}},
        {"a long answer trickling in, one byte every 0.9 s",
         [](const RequestFrame& request) {
             ResponderReply reply = tessel::test::answerFrame(request, Bytes(100, 'x'));
             reply.pace = 900ms;
             return reply;
         },
         {}},
        {"silent, three attempts",
         [](const RequestFrame&) { return ResponderReply{}; },
         {"--repeat-count", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto took = run(c.trouble, c.arguments);
        EXPECT_EQ(result.exitStatus, 3) << result.out << result.err;
        EXPECT_EQ(result.err, "error -6: " + errorText_ByCode(-6, TErrorLanguages::English) + "\n");
        // Connecting waits 1.8 s before the identification; the command has 2 s.
        // Without the deadline these ran for 45 s and more.
        EXPECT_LT(took, 15s);
    }
}

// The link's own per-byte limit over TCP is 30 s; --byte-timeout shortens it
// for the run, below even the command's deadline.
TEST_F(MisbehavingRegister, ByteTimeoutEndsTheWaitForASilentRegister) {
    const auto took =
        run([](const RequestFrame&) { return ResponderReply{}; }, {"--byte-timeout", "300"}, "60");
    EXPECT_EQ(result.exitStatus, 3) << result.out << result.err;
    EXPECT_EQ(result.err, "error -6: " + errorText_ByCode(-6, TErrorLanguages::English) + "\n");
    EXPECT_LT(took, 15s);
}

TEST_F(MisbehavingRegister, AHangUpMidAnswerEndsTheCommandAtOnceAndSaysSo) {
    const auto hangUp = [](const RequestFrame& request) {
        ResponderReply reply = tessel::test::answerFrame(request, Bytes(100, 'x'));
        reply.bytes.resize(20);
        reply.hangUp = true;
        return reply;
    };
    const std::string detail = "the connection was closed";
    EXPECT_LT(run(hangUp, {}), 15s);
    EXPECT_EQ(result.exitStatus, 3);
    EXPECT_EQ(result.err,
              "error -33046: Connection is not active: " + target + ": " + detail + "\n");
    EXPECT_TRUE(result.out.empty()) << "no answer, nothing to show";

    const auto took = run(hangUp, {"--json"});
    EXPECT_EQ(result.exitStatus, 3);
    EXPECT_TRUE(result.err.empty()) << "the JSON object carries the error: " << result.err;
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json.at("code"), -33046);
    EXPECT_EQ(json.at("message"), "Connection is not active");
    EXPECT_EQ(json.at("detail"), target + ": " + detail);
    EXPECT_LT(took, 15s);
}

TEST_F(MisbehavingRegister, SecondsThatAreNoFiniteNumberAreRefused) {
    // A range check alone lets "nan" through, which switched the limit off.
    for (const char* option : {"--timeout", "--deadline"})
        for (const char* seconds : {"nan", "NaN", "inf", "-inf", "1e999", "0", "x"}) {
            const RunResult refused =
                runTessel({"--connect", "tcp:127.0.0.1:1", option, seconds, "info"}, folder);
            EXPECT_EQ(refused.exitStatus, 2) << option << " " << seconds << ": " << refused.err;
            EXPECT_NE(refused.err.find(option), std::string::npos) << refused.err;
        }
}

TEST_F(MisbehavingRegister, TheRunsDeadlineBoundsACommandAndAnEndlessDownload) {
    // Busy for ever, with a command limit of a minute: the run's limit wins.
    const auto busy = run(
        [](const RequestFrame&) {
            return ResponderReply{{frame::kSyn}, false, 200ms, true};
        },
        {"--deadline", "4"}, "60");
    EXPECT_EQ(result.exitStatus, 3) << result.out << result.err;
    EXPECT_EQ(result.err, "error -6: " + errorText_ByCode(-6, TErrorLanguages::English) + "\n");
    EXPECT_LT(busy, 15s);

    // A register that answers every journal line request with another line
    // and never with the end: the download stops at the deadline, keeping
    // and reporting what it read.
    LoopbackListener listener;
    FrameResponder registerSide(listener, wellBehaved);
    const auto start = std::chrono::steady_clock::now();
    result = runTessel({"--connect", loopbackConnection(listener.port()),
                        "--deadline", "4", "journal", "--docs", "1"},
                       folder);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 15s);
    EXPECT_GT(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.err.find("--deadline has passed"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("(document 1)"), std::string::npos) << result.err;
    EXPECT_NE(result.out.find("F0\n"), std::string::npos) << "the lines read are out";
}

}  // namespace
}  // namespace tessel::cli::test
