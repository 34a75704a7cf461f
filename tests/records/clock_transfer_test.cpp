// Reading and setting the register's clock, over loopback TCP, with the
// exact texts the register gets.
#include "records/clock_transfer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "errors/error_codes.h"
#include "link/commands.h"
#include "recording_register.h"

namespace tessel {
namespace {

// The parameter read texts the register gets when asked for its summer-time minutes.
const std::string kReadSummerMinutes = "DaylightSavingMinutes\t\t\t";

class ClockTransferTest : public RecordingRegisterTest {
protected:
    void SetUp() override {
        RecordingRegisterTest::SetUp();
        // A fixed host clock keeps the simulated register's time the same on any machine.
        simulated.setHostClock([] { return sim::makeLocalTime(2024, 7, 5, 10, 0, 0); });
    }
    void refuseSummerMinutes() {
        // Only the read of the summer-time minutes is refused; every other command goes to the
        // simulator unchanged.
        answerInstead = [](std::uint16_t command, const std::string& parameters) {
            return command == cmd::kParameter && parameters == kReadSummerMinutes
                       ? std::optional(std::to_string(err::kElementNotFound) + '\t')
                       : std::nullopt;
        };
    }
};

TEST_F(ClockTransferTest, AutomaticSummerTimeFollowsTheRegistersMinutes) {
    struct Case {
        const char* minutes;
        bool on;
    } const cases[] = {{"60", true}, {"1", true}, {"0", false}, {"sixty", false}, {"", false}};
    for (const Case& c : cases) {
        // Any whole number above zero, down to 1, turns automatic summer time on.
        setParameter("DaylightSavingMinutes", c.minutes);
        const TAutoDateTime autoDst = isAutoDateTimeON(module.fDevice);
        EXPECT_EQ(autoDst.on, c.on) << c.minutes;
        // A value that is no number is no failure to report.
        EXPECT_TRUE(autoDst.outcome.succeeded()) << c.minutes;
    }
    EXPECT_EQ(sent(cmd::kParameter).back(), kReadSummerMinutes);
}

TEST_F(ClockTransferTest, ARegisterThatCannotReadTheMinutesGetsTheTimeWithoutDst) {
    refuseSummerMinutes();
    const TAutoDateTime autoDst = isAutoDateTimeON(module.fDevice);
    EXPECT_FALSE(autoDst.on);
    // The refusal is kept in the outcome, yet on stays false, so a caller can still go on without
    // summer time.
    EXPECT_EQ(autoDst.outcome.code, err::kElementNotFound);

    const TClockWrite write = writeClock(module.fDevice, {2024, 7, 5, 14, 3, 9, 500}, autoDst.on);
    EXPECT_TRUE(write.outcome.succeeded()) << write.outcome.message;
    // The text has day-month-two-digit-year and seconds, so the 500 milliseconds are not sent, and
    // there is no DST mark.
    EXPECT_EQ(sent(cmd::kSetDateTime), std::vector<std::string>{"05-07-24 14:03:09\t"});
}

TEST_F(ClockTransferTest, SetThenReadBackTheSameTime) {
    struct Case {
        TLocalDateTime t;
        bool autoDateTime;
        const char* text;
    } const cases[] = {
        {{2024, 7, 5, 14, 3, 9}, true, "05-07-24 14:03:09 DST\t"},
        {{2024, 7, 5, 14, 3, 9}, false, "05-07-24 14:03:09\t"},
        {{2024, 1, 1, 0, 0, 0}, true, "01-01-24 00:00:00\t"},
        {{2023, 12, 31, 23, 59, 58}, true, "31-12-23 23:59:58\t"},
    };
    for (const Case& c : cases) {
        setParameter("DaylightSavingMinutes", c.autoDateTime ? "60" : "0");
        const TClockWrite write = writeClock(module.fDevice, c.t, c.autoDateTime);
        ASSERT_TRUE(write.outcome.succeeded()) << write.outcome.message;
        EXPECT_EQ(sent(cmd::kSetDateTime).back(), c.text);

        const TClockRead read = readClock(module.fDevice);
        ASSERT_TRUE(read.outcome.succeeded()) << read.outcome.message;
        ASSERT_TRUE(read.time.has_value());
        EXPECT_EQ(read.time->time, c.t) << c.text;
        // The read-back DST flag must match the same rule the write used.
        EXPECT_EQ(read.time->dst, c.autoDateTime && FBH_SummerDTFor(c.t)) << c.text;
    }
    // Reading the clock sends no parameters.
    EXPECT_EQ(sent(cmd::kReadDateTime).back(), "");
}

TEST_F(ClockTransferTest, ATimeTheRegisterCannotHoldIsNeverSent) {
    // Year 2100 and 30 February throw before any text is built, so the register never gets them.
    EXPECT_THROW(writeClock(module.fDevice, {2100, 1, 1}, false), std::invalid_argument);
    EXPECT_THROW(writeClock(module.fDevice, {2024, 2, 30}, false), std::invalid_argument);
    EXPECT_TRUE(sent(cmd::kSetDateTime).empty());
}

TEST_F(ClockTransferTest, ARefusedOrMalformedReadGivesNoTime) {
    answerInstead = [](std::uint16_t command, const std::string&) {
        return command == cmd::kReadDateTime
                   ? std::optional(std::to_string(err::kElementNotFound) + '\t')
                   : std::nullopt;
    };
    const TClockRead refused = readClock(module.fDevice);
    EXPECT_EQ(refused.outcome.code, err::kElementNotFound);
    EXPECT_FALSE(refused.time.has_value());

    answerInstead = [](std::uint16_t command, const std::string&) {
        return command == cmd::kReadDateTime ? std::optional<std::string>("0\t2024-07-05 10:00\t")
                                             : std::nullopt;
    };
    const TClockRead malformed = readClock(module.fDevice);
    EXPECT_FALSE(malformed.time.has_value());
    // A refusal leaves the outcome completed with the register's code. An answer in a form the
    // reader does not take makes it not completed, with a protocol error that quotes the text.
    EXPECT_FALSE(malformed.outcome.completed);
    EXPECT_EQ(malformed.outcome.code, err::kAnswerNotByProtocol);
    EXPECT_EQ(malformed.outcome.message, "not a register date and time: \"2024-07-05 10:00\"");
}

}  // namespace
}  // namespace tessel
