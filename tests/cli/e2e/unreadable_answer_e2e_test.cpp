// tessel against a simulator that answers what the tool does not expect: a
// parameter that is no number where one is needed, a clock that is no date.
// The program ends normally with exit status 3 (no valid answer), says what
// it could not read and the text it got, and with --json prints one object
// with "ok": false; a backup names the parameter and leaves no file.

#include <algorithm>
#include <nlohmann/json.hpp>

#include "errors/error_codes.h"
#include "link/commands.h"
#include "program_test.h"
#include "sim/sim_register.h"
#include "support/scripted_register.h"
#include "support/simulated_reply.h"

namespace tessel::cli::test {
namespace {

constexpr int kNoValidAnswer = 3;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Every line of stdout, parsed: --json prints exactly one object.
nlohmann::json onlyObject(const RunResult& run) {
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    return nlohmann::json::parse(run.out.substr(0, run.out.find('\n')));
}

class UnreadableAnswerProgram : public OwnRegisterProgramTest {
protected:
    void storeParameter(const std::string& name, std::size_t index, const std::string& value) {
        simulator.registerState().update(
            [&](sim::RegisterState& s) { s.parameters.at(name).at(index) = value; });
    }
    // What a run says on stderr and in JSON about the answer it could not read.
    void expectUnreadable(const std::vector<std::string>& arguments, const std::string& parameter,
                          const std::string& text, const std::string& message) {
        const RunResult plain = tessel(arguments);
        EXPECT_EQ(plain.exitStatus, kNoValidAnswer) << plain.err;
        EXPECT_TRUE(contains(plain.err, message)) << plain.err;
        EXPECT_TRUE(contains(plain.err, parameter)) << plain.err;

        std::vector<std::string> json = {"--json"};
        json.insert(json.end(), arguments.begin(), arguments.end());
        const RunResult run = tessel(json);
        EXPECT_EQ(run.exitStatus, kNoValidAnswer) << run.err;
        const nlohmann::json object = onlyObject(run);
        EXPECT_EQ(object["ok"], false);
        EXPECT_EQ(object["message"], message);
        EXPECT_EQ(object["unreadable"]["parameter"], parameter);
        EXPECT_EQ(object["unreadable"]["text"], text);
    }
};

TEST_F(UnreadableAnswerProgram, ACorrectionAmountThatIsNoWholeNumberEndsWithItsText) {
    for (const std::string odd : {"", "2.50", " 250", "99999999999"}) {
        SCOPED_TRACE('"' + odd + '"');
        storeParameter("KeyOTS_value", 0, odd);
        expectUnreadable({"corrections", "read"}, "KeyOTS_value", odd,
                         "'" + odd + "' is not a valid integer value");
    }
}

TEST_F(UnreadableAnswerProgram, ANumericSettingThatIsNoNumberEndsParamsAndComms) {
    storeParameter("PrnQuality", 0, "x");
    expectUnreadable({"params", "read"}, "PrnQuality", "x", "'x' is not a valid integer value");
    storeParameter("ComPortDevice", 1, "");
    const std::filesystem::path document = folder / "comms.json";
    expectUnreadable({"comms", "read", document.string()}, "ComPortDevice[1]", "",
                     "'' is not a valid integer value");
    EXPECT_FALSE(std::filesystem::exists(document));
}

TEST_F(UnreadableAnswerProgram, AKeyWhosePluIsNoNumberIsNamed) {
    storeParameter("DPxx_PluCode", 1, "x");
    const RunResult run = tessel({"keys", "read"});
    EXPECT_EQ(run.exitStatus, kNoValidAnswer) << run.err;
    EXPECT_TRUE(contains(run.err, "'x' is not a valid integer value (key 2, DPxx_PluCode[1])"))
        << run.err;
}

TEST_F(UnreadableAnswerProgram, ABackupNamesTheParameterAndWritesNoFile) {
    storeParameter("KeyOTS_value", 0, "2.50");
    const std::string file = (folder / "register.json").string();
    const RunResult run = tessel({"backup", "-o", file});
    EXPECT_EQ(run.exitStatus, kNoValidAnswer) << run.err;
    EXPECT_TRUE(contains(run.err, "at KeyOTS_value")) << run.err;
    EXPECT_TRUE(contains(run.err, "'2.50' is not a valid integer value")) << run.err;

    const RunResult json = tessel({"--json", "backup", "-o", file});
    EXPECT_EQ(json.exitStatus, kNoValidAnswer) << json.err;
    const nlohmann::json object = onlyObject(json);
    EXPECT_EQ(object["ok"], false);
    EXPECT_EQ(object["section"], "parameters");
    EXPECT_EQ(object["failedRecord"], "KeyOTS_value");
    EXPECT_EQ(object["unreadable"]["text"], "2.50");
    // Neither the file nor a piece of one.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find("register"), std::string::npos)
            << entry.path();
}

// The simulated register behind one that answers the clock read itself,
// on loopback: the simulator has no clock that could say such a thing.
class OddClockProgram : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        wire.setScript([this](const tessel::test::ScriptedRegister::Request& request) {
            if (request.command == cmd::kReadDateTime)
                return tessel::test::ScriptedRegister::answer("0\t" + clock);
            return tessel::test::simulatedReply(simulated, request);
        });
    }

    std::string clock;
    sim::SimRegister simulated{sim::RegisterConfig{},
                               sim::SimRegister::factoryState(sim::kDefaultModel, 0)};
    tessel::test::ScriptedRegister wire{TPacketFormat::protocol_Type2};
};

TEST_F(OddClockProgram, AClockThatIsNoDateEndsWithItsText) {
    for (const std::string odd : {"29-02-23 00:00:00", "garbage", ""}) {
        SCOPED_TRACE('"' + odd + '"');
        clock = odd;
        const std::string message = "not a register date and time: \"" + odd + "\"";
        const RunResult plain = tesselAt(wire.port(), {"clock", "get"});
        EXPECT_EQ(plain.exitStatus, kNoValidAnswer) << plain.err;
        EXPECT_TRUE(contains(plain.err, message + " (DateTime)")) << plain.err;
        EXPECT_TRUE(plain.out.empty()) << plain.out;

        const RunResult json = tesselAt(wire.port(), {"--json", "clock", "get"});
        EXPECT_EQ(json.exitStatus, kNoValidAnswer) << json.err;
        const nlohmann::json object = onlyObject(json);
        EXPECT_EQ(object["ok"], false);
        EXPECT_EQ(object["code"], err::kAnswerNotByProtocol);
        EXPECT_EQ(object["message"], message);
        EXPECT_EQ(object["unreadable"]["parameter"], "DateTime");
        EXPECT_EQ(object["unreadable"]["text"], odd);
    }
}

}  // namespace
}  // namespace tessel::cli::test
