// tessel clock, serial and fiscalize against a register of their own, so
// what cannot be undone stays away from the shared simulators.

#include <nlohmann/json.hpp>

#include "program_test.h"

namespace tessel::cli::test {
namespace {

// Fixture for commands that cannot be undone. connection() builds the loopback address for
// runTessel calls that pass --connect themselves.
class ClockFiscalProgram : public OwnRegisterProgramTest {
protected:
    std::string connection() const { return loopbackConnection(simulator.tcpPort()); }
};

TEST_F(ClockFiscalProgram, ClockSetThenGetReportsTheTimeAndItsOffset) {
    // The date falls in summer, so the register reports DST.
    const RunResult set = tessel({"clock", "set", "2024-07-05 14:03:09"});
    ASSERT_EQ(set.exitStatus, 0) << set.err;
    // The register switches summer time itself (60 minutes from the factory).
    EXPECT_EQ(set.out, "set 05-07-24 14:03:09 DST\n");

    const RunResult get = tessel({"--json", "clock", "get"});
    ASSERT_EQ(get.exitStatus, 0) << get.err;
    const auto json = nlohmann::json::parse(get.out);
    EXPECT_EQ(json.at("ok"), true);
    // The register's clock runs on from the time it was given.
    const std::string reg = json.at("register");
    // Only the date, hour and the colon after it are compared, because the seconds, and possibly
    // the minutes, have moved on since the set.
    EXPECT_EQ(reg.substr(0, 14), "2024-07-05 14:") << reg;
    EXPECT_EQ(json.at("dst"), true);
    // Set in 2024, read now: the register is years behind the PC.
    EXPECT_LT(json.at("offsetSeconds").get<std::int64_t>(), -86400);

    const RunResult text = tessel({"clock", "get"});
    ASSERT_EQ(text.exitStatus, 0) << text.err;
    // rfind with position 0 tests that the text starts with the register line.
    EXPECT_EQ(text.out.rfind("register: 2024-07-05 14:", 0), 0u) << text.out;
    EXPECT_NE(text.out.find("\npc: "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\noffset: -"), std::string::npos) << text.out;
}

TEST_F(ClockFiscalProgram, ClockSetRefusesWhatTheRegisterCannotHold) {
    // These are refused: a date that does not exist, a year of 2100, single-digit month and day,
    // and the register's own DD-MM-YY form.
    for (const char* time :
         {"2024-02-30 10:00:00", "2100-01-01 00:00:00", "2024-7-5 14:03:09", "05-07-24 14:03:09"}) {
        const RunResult set = tessel({"clock", "set", time});
        EXPECT_EQ(set.exitStatus, 2) << time;
        EXPECT_NE(set.err.find("YYYY-MM-DD HH:MM:SS"), std::string::npos) << set.err;
    }
    // A set without any time is a usage error, as is --now together with an explicit time.
    EXPECT_EQ(tessel({"clock", "set"}).exitStatus, 2);
    EXPECT_EQ(tessel({"clock", "set", "--now", "2024-07-05 14:03:09"}).exitStatus, 2);
    // A zero clock offset shows that none of the refused sets reached the register.
    EXPECT_EQ(state().clockOffset, 0);
}

// The confirmation must match the serial exactly: case or a trailing space refuses it. The serial
// must be 6 characters with no control characters, and the PIN at most 16.
TEST_F(ClockFiscalProgram, IrreversibleCommandsRefuseWithoutTheSerialRepeated) {
    struct Case {
        std::vector<std::string> arguments;
        const char* said;
    } const cases[] = {
        {{"serial", "set", "TS1234"}, "--confirm TS1234"},
        {{"serial", "set", "TS1234", "--confirm", "ts1234"}, "--confirm TS1234"},
        {{"serial", "set", "TS1234", "--confirm", "TS1234 "}, "--confirm TS1234"},
        {{"serial", "set", "TS123", "--confirm", "TS123"}, "6 characters"},
        {{"serial", "set", "TS1\t34", "--confirm", "TS1\t34"}, "control character"},
        {{"fiscalize", "--serial", "TS1234", "--pin", "1234"}, "--confirm TS1234"},
        {{"fiscalize", "--serial", "TS1234", "--pin", "1234", "--confirm", "TS1235"},
         "--confirm TS1234"},
        {{"fiscalize", "--serial", "TS1234", "--pin", "12345678901234567", "--confirm", "TS1234"},
         "longer than 16"},
    };
    for (const Case& c : cases) {
        const RunResult run = tessel(c.arguments);
        // The last argument is printed to tell the cases apart on failure.
        EXPECT_EQ(run.exitStatus, 2) << c.arguments.back();
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        // Stdout stays empty: not even the announcement is printed before a refusal.
        EXPECT_EQ(run.out, "");
    }
    // No case changed the register's serial or fiscal state.
    EXPECT_EQ(state().serialNumber, "");
    EXPECT_FALSE(state().fiscalized);
}

TEST_F(ClockFiscalProgram, SerialThenFiscalizationSayWhatTheyAreAboutToDo) {
    const RunResult serial = tessel({"serial", "set", "TS1234", "--confirm", "TS1234"});
    ASSERT_EQ(serial.exitStatus, 0) << serial.err;
    // The announcement names the model and the current state before the result line.
    EXPECT_EQ(serial.out,
              "About to set the serial number TS1234 on TK-81 R, no serial number, not "
              "fiscalized.\nserial number TS1234 set\n");
    EXPECT_EQ(state().serialNumber, "TS1234");

    // The register wants a PIN: an empty one goes as an empty field and is refused.
    const RunResult noPin =
        tessel({"fiscalize", "--serial", "TS1234", "--pin", "", "--confirm", "TS1234"});
    // The empty PIN reaches the register, which refuses it (status 1) rather than the tool.
    EXPECT_EQ(noPin.exitStatus, 1) << noPin.err;
    EXPECT_FALSE(state().fiscalized);

    // Without input there is no PIN, and nothing is sent.
    const RunResult noInput = runTessel(
        {"--connect", connection(), "fiscalize", "--serial", "TS1234", "--confirm", "TS1234"},
        folder, {}, "");
    // Without --pin and with empty standard input there is no PIN, so the tool stops with usage
    // status 2 before sending anything.
    EXPECT_EQ(noInput.exitStatus, 2) << noInput.err;
    EXPECT_NE(noInput.err.find("no PIN"), std::string::npos) << noInput.err;

    // The PIN comes from standard input, and the trace shows it masked.
    const RunResult fiscalized =
        runTessel({"--connect", connection(), "--json", "--trace", "fiscalize", "--serial",
                   "TS1234", "--pin", "-", "--confirm", "TS1234"},
                  folder, {}, "97531\n");
    ASSERT_EQ(fiscalized.exitStatus, 0) << fiscalized.err;
    EXPECT_NE(fiscalized.err.find("About to fiscalize with serial number TS1234 on TK-81 R, serial "
                                  "number TS1234, not fiscalized.\n"),
              std::string::npos)
        << fiscalized.err;
    // The PIN field shows as five asterisks, one per digit of 97531.
    EXPECT_NE(fiscalized.err.find("\"TS1234\\t*****\\t\""), std::string::npos) << fiscalized.err;
    EXPECT_EQ(fiscalized.err.find("97531"), std::string::npos) << fiscalized.err;
    // The PIN appears neither as text nor as its digits in the trace's hex columns.
    EXPECT_EQ(fiscalized.err.find("39 37 35 33 31"), std::string::npos) << fiscalized.err;
    EXPECT_EQ(nlohmann::json::parse(fiscalized.out).at("ok"), true);
    EXPECT_TRUE(state().fiscalized);

    const RunResult again = tessel({"serial", "set", "TS9999", "--confirm", "TS9999"});
    // Once fiscalized, the register refuses a new serial (status 1). The announcement already says
    // "fiscalized".
    EXPECT_EQ(again.exitStatus, 1);
    EXPECT_NE(again.out.find("serial number TS1234, fiscalized."), std::string::npos) << again.out;
    EXPECT_EQ(state().serialNumber, "TS1234");
}

}  // namespace
}  // namespace tessel::cli::test
