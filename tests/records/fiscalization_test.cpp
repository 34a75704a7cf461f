// The serial number and fiscalization, over loopback TCP, with the exact
// texts the register gets.
#include "records/fiscalization.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "errors/error_codes.h"
#include "link/commands.h"
#include "recording_register.h"

namespace tessel {
namespace {

// A serial number counts as complete only when it has six characters with no blank at either end.
// A blank in the middle is allowed, and six blanks are not.
TEST(SerialNumberEdit, SendsOnlySixCharactersBetweenTheBlanks) {
    struct Case {
        const char* text;
        bool complete;
    } const cases[] = {
        {"TS1234", true},  {"AB CD1", true},  {"TS123", false}, {"      ", false},
        {" TS123", false}, {"TS123 ", false}, {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(serialNumberComplete(c.text), c.complete) << '"' << c.text << '"';
}

// Returns the message for a refused value, or nullopt. Length is counted in characters, so
// "ЖЖЖЖЖЖ" fits in 6 even though it takes 12 bytes. An empty value passes this check; the register
// itself refuses an empty SAM pin later.
TEST(SerialNumberEdit, RefusesWhatWouldSplitOrOverrunTheCommand) {
    EXPECT_EQ(fiscalFieldRefusal("SAM pin", "1234\t5", kSamPinLength),
              "Field \"SAM pin\": the control character TAB at character 5 cannot be sent.");
    EXPECT_EQ(fiscalFieldRefusal("Serial number", "ŠĐ1234", kSerialNumberLength),
              "Field \"Serial number\": \"Š\" at character 1 is not a character the register "
              "can store.");
    EXPECT_EQ(fiscalFieldRefusal("Serial number", "TS12345", kSerialNumberLength),
              "Serial number is longer than 6 characters");
    // Characters, not bytes: six Cyrillic letters fit.
    EXPECT_EQ(fiscalFieldRefusal("Serial number", "ЖЖЖЖЖЖ", kSerialNumberLength), std::nullopt);
    EXPECT_EQ(fiscalFieldRefusal("SAM pin", "", kSamPinLength), std::nullopt);
}

class FiscalizationTest : public RecordingRegisterTest {};

// Reading the state sends two parameter reads. The serial number goes out as "TS1234\t", and
// fiscalization sends the serial number and the PIN, each followed by a tab. Once the register is
// fiscalized, a new serial number is refused with err::kOperationForbidden.
TEST_F(FiscalizationTest, SerialThenFiscalizationAsTheRegisterTakesThem) {
    TFiscalState state = readFiscalState(module.fDevice);
    ASSERT_FALSE(state.failed) << state.outcome.message;
    EXPECT_EQ(state.serial, "");
    EXPECT_FALSE(state.serialSet());
    EXPECT_FALSE(state.fiscalized());
    EXPECT_EQ(registerStandingText("TK-81 R", state), "TK-81 R, no serial number, not fiscalized");
    EXPECT_EQ(sent(cmd::kParameter),
              (std::vector<std::string>{"IDnumber\t\t\t", "Fiscalized\t\t\t"}));

    ASSERT_TRUE(setSerialNumber(module.fDevice, "TS1234").succeeded());
    EXPECT_EQ(sent(cmd::kSerialNumber), std::vector<std::string>{"TS1234\t"});
    state = readFiscalState(module.fDevice);
    EXPECT_EQ(state.serial, "TS1234");
    EXPECT_TRUE(state.serialSet());
    EXPECT_FALSE(state.fiscalized());

    // An empty SAM PIN is an empty field; this register wants one.
    EXPECT_FALSE(fiscalize(module.fDevice, "TS1234", "").succeeded());
    EXPECT_EQ(sent(cmd::kFiscalize).back(), "TS1234\t\t");
    ASSERT_TRUE(fiscalize(module.fDevice, "TS1234", "0123456789ABCDEF").succeeded());
    EXPECT_EQ(sent(cmd::kFiscalize).back(), "TS1234\t0123456789ABCDEF\t");
    state = readFiscalState(module.fDevice);
    EXPECT_TRUE(state.fiscalized());
    EXPECT_EQ(registerStandingText("TK-81 R", state), "TK-81 R, serial number TS1234, fiscalized");

    EXPECT_EQ(setSerialNumber(module.fDevice, "TS9999").code, err::kOperationForbidden);
}

// Each call throws before anything is sent: a tab in either field, or a 17-character SAM pin that
// is longer than the pin length.
TEST_F(FiscalizationTest, AFieldThatWouldSplitTheCommandIsNeverSent) {
    EXPECT_THROW(setSerialNumber(module.fDevice, "TS\t234"), std::invalid_argument);
    EXPECT_THROW(fiscalize(module.fDevice, "TS1234", "12\t34"), std::invalid_argument);
    EXPECT_THROW(fiscalize(module.fDevice, "TS1234", "12345678901234567"), std::invalid_argument);
    EXPECT_TRUE(sent(cmd::kSerialNumber).empty());
    EXPECT_TRUE(sent(cmd::kFiscalize).empty());
}

TEST_F(FiscalizationTest, AFailedSerialReadEndsTheRefresh) {
    // Only the serial-number read is answered with an error code, and every other request gets the
    // simulator's normal answer.
    answerInstead = [](std::uint16_t command, const std::string& parameters) {
        return command == cmd::kParameter && parameters == "IDnumber\t\t\t"
                   ? std::optional(std::to_string(err::kElementNotFound) + '\t')
                   : std::nullopt;
    };
    const TFiscalState state = readFiscalState(module.fDevice);
    EXPECT_TRUE(state.failed);
    EXPECT_EQ(state.outcome.code, err::kElementNotFound);
    EXPECT_FALSE(state.serial.has_value());
    // Only one parameter read was sent, so the Fiscalized read is skipped once the serial read
    // fails, and the serial number is left unset.
    EXPECT_EQ(sent(cmd::kParameter).size(), 1u);
}

}  // namespace
}  // namespace tessel
