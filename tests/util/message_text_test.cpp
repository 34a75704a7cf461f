// Messages composed from templates: placeholders filled once, in order, and
// the template translated first when a translator is installed.
#include "util/message_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tessel {
namespace {

class MessageTextTest : public ::testing::Test {
protected:
    void TearDown() override { setMessageTranslator(nullptr); }
};

TEST_F(MessageTextTest, FillsPlaceholdersOnceAndLeavesTheRestAsWritten) {
    struct Case {
        const char* source;
        std::initializer_list<std::string_view> arguments;
        std::string expected;
    };
    const Case cases[] = {
        {"Line %1, column \"%2\": %3",
         {"3", "VAT", "too large"},
         "Line 3, column \"VAT\": too large"},
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"%1 and %1", {"x"}, "x and x"},
        // An argument's own placeholder is text, not a second round.
        {"Field %1: %2", {"%2", "50%1"}, "Field %2: 50%1"},
        // Without an argument, and where no digit 1 to 9 follows, "%" stays.
        {"%1 of %2", {"one"}, "one of %2"},
        {"Surcharge %: 100%", {}, "Surcharge %: 100%"},
        {"%0 %10", {"a"}, "%0 a0"},
        {"ends in %", {"a"}, "ends in %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(messageText(c.source, c.arguments), c.expected) << c.source;
}

TEST_F(MessageTextTest, TranslatesTheTemplateBeforeFillingIt) {
    const std::map<std::string, std::string> serbian{
        {"Row %1: %2 %3 has no PLU.", "Red %1: %2 %3 nema PLU."},
        {"key", "taster"},
    };
    setMessageTranslator([&](const char*, const char* source) {
        const auto found = serbian.find(source);
        return found == serbian.end() ? std::string(source) : found->second;
    });
    // The arguments are not looked up: "key" stays, as the caller gave it.
    EXPECT_EQ(messageText("Row %1: %2 %3 has no PLU.", {"1", "key", "4"}),
              "Red 1: key 4 nema PLU.");
    EXPECT_EQ(messageText("key"), "taster");
    EXPECT_EQ(messageText("not translated %1", {"x"}), "not translated x");

    setMessageTranslator(nullptr);
    EXPECT_EQ(messageText("Row %1: %2 %3 has no PLU.", {"1", "key", "4"}),
              "Row 1: key 4 has no PLU.");
}

}  // namespace
}  // namespace tessel
