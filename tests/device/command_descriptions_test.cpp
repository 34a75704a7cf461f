/*
 * These tests cover command descriptions held by TFiscalDevice. Builder calls such as
 * add_DDCommand, add_Read_255_* and add_Write_255* create TCommandsItem entries with named input
 * and output parameters. Prepare checks each input against its option bits and limits and only
 * then builds the request text. Execute prepares the request, sends it to the rig's scripted
 * register and cuts the answer into output values. Lookups by any of three names or by command,
 * variant and version report distinct not-found codes, which rig.code() reads back from the error
 * container.
 */
#include <gtest/gtest.h>

#include <string>

#include "device/command_answer.h"
#include "support/device_rig.h"

namespace tessel {
namespace {

using test::DeviceRig;
using test::ScriptedRegister;
using enum TParameterType;

// The bytes are copied into a string as they are, so test data can be compared as text.
std::string text(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A description of command 200 with one input parameter, TAB after it.
TCommandsItem& oneInput(DeviceRig& rig, TParameterType type, std::uint8_t options,
                        const std::string& low = {}, const std::string& upper = {},
                        std::uint16_t minLength = 1, std::uint16_t maxLength = 255) {
    TCommandsItem* item = nullptr;
    EXPECT_TRUE(rig.fd.add_DDCommand(item, 200, 0, 0));
    EXPECT_TRUE(rig.fd.add_DDParam(*item, TParamCase::inputParam, "", "v", type, low, upper,
                                   minLength, maxLength, TCheckOptions{options},
                                   TDelimiterPositionStyle::AfterParameter,
                                   TDelimiterType::Character, "\\t", 1, 1, 0));
    return *item;
}

TEST(CommandDescriptions, InputsAreCheckedBeforeAnythingIsBuilt) {
    struct Case {
        TParameterType type;
        std::uint8_t options;  // 1 Presence, 2 type, 4 upper, 8 lower, 16 max, 32 min, 64 list
        std::string value;
        std::string low, upper;
        std::int32_t code;
    };
    const std::string longText(256, 'x');
    // Going by the bit list above, 2 alone is a type check. For a currency value that means
    // exactly two decimals after a point, so "12.5", "12" and "12,50" fail. 2147483648 is one past
    // the largest int32, so it fails as an integer. 14 is type, upper and lower together, and 10
    // passes with limits 0..10, so the bounds are inclusive.
    const Case cases[] = {
        {ptRealForCurrency, 2, "12.5", "", "", -10505},
        {ptRealForCurrency, 2, "12.50", "", "", 0},
        {ptRealForCurrency, 2, "12", "", "", -10505},
        {ptRealForCurrency, 2, "12,50", "", "", -10505},  // not a number where "." is the separator
        {ptRealForCurrency, 4, "100.00", "", "99.99", -10506},
        {ptRealForCurrency, 8, "-0.01", "0.00", "", -10507},
        {ptRealForExchange, 2, "1.123", "", "", -10505},
        {ptRealForQuantity, 2, "1.5", "", "", 0},
        {ptRealForQuantity, 4, "1.5", "", "10.000", -10505},
        {ptRealForQuantity, 4, "11.000", "", "10.000", -10508},
        {ptRealForQuantity, 8, "0.500", "1.000", "", -10509},
        {ptInteger, 2, "12a", "", "", -10510},
        {ptInteger, 2, "2147483648", "", "", -10510},
        {ptInteger, 4, "11", "", "10", -10511},
        {ptInteger, 4, "5", "", "ten", -10511},  // a limit that is no number fails
        {ptInteger, 8, "-1", "0", "", -10512},
        {ptInteger, 14, "10", "0", "10", 0},
        {ptString, 16, longText, "", "", -10502},
        {ptString, 16, longText.substr(1), "", "", 0},
        {ptString, 32, "", "", "", 0},  // empty and not obligatory: left out
        {ptString, 33, "", "", "", -10500},
        {ptInteger, 15, "", "0", "10", -10500},
    };
    for (const Case& c : cases) {
        DeviceRig rig;
        TCommandsItem& item = oneInput(rig, c.type, c.options, c.low, c.upper);
        item.iParams().GetItem(0).Value = c.value;
        // Prepare returns true exactly when no error code was set.
        EXPECT_EQ(item.Prepare(), c.code == 0) << c.value;
        EXPECT_EQ(rig.code(), c.code) << c.value;
        // On any failed check nothing is built, so iString stays empty.
        EXPECT_EQ(item.iString(), c.code == 0 ? c.value + "\t" : "") << c.value;
    }
}

TEST(CommandDescriptions, LengthAndListChecks) {
    DeviceRig rig;
    // 32 | 64 asks for the minimum-length and list checks, with a minimum length of 2.
    TCommandsItem& item = oneInput(rig, ptString, 32 | 64, {}, {}, 2);
    rig.fd.add_EnumValue(item, TParamCase::inputParam, "v", "AB");
    // An enum value for a parameter name the description lacks is refused.
    EXPECT_FALSE(rig.fd.add_EnumValue(item, TParamCase::inputParam, "other", "CD"));
    // "A" is neither long enough nor in the list, yet it gets the length code, so length is
    // checked before the list. "CD" has the right length but is not listed.
    for (const auto& [value, code] : {std::pair{"A", -10503}, {"CD", -10504}, {"AB", 0}}) {
        item.iParams().GetItem(0).Value = value;
        item.Prepare();
        EXPECT_EQ(rig.code(), code) << value;
    }
}

TEST(CommandDescriptions, ACommaRegionWritesRealsWithItsCommaAndSendsAPoint) {
    DeviceRig rig;
    // The regional settings are switched so that a comma is the decimal mark, which the following
    // steps rely on.
    ASSERT_TRUE(
        rig.misc.set_LocalShits(".", ":", ",", "dd.mm.yyyy", "hh:mm:ss", "dd.mm.yyyy", "hh:mm:ss"));
    TCommandsItem& item = oneInput(rig, ptRealForCurrency, 2 | 4, {}, "99.99");
    // The comma form is accepted and converted, so the register always receives a point.
    item.iParams().GetItem(0).Value = "12,50";
    ASSERT_TRUE(item.Prepare());
    EXPECT_EQ(item.iString(), "12.50\t");
    item.iParams().GetItem(0).Value = "100,00";
    EXPECT_FALSE(item.Prepare());
    EXPECT_EQ(rig.code(), -10506) << "the program's limit 99.99 is read all the same";
}

TEST(CommandDescriptions, FindByAnyNameOrByOneOfThem) {
    DeviceRig rig;
    // The group "Params" and name "PrintColumns" produce three names of decreasing length.
    // find(name) matches any of them, while findBy_HumanName_1 matches only the longest.
    ASSERT_TRUE(rig.fd.add_Read_255_ErrCode_ex01(true, "Params", "PrintColumns", -1, ptInteger,
                                                 "32", "64"));
    TCommandsItem& item = rig.fd.dd().cmds().GetItem(0);
    EXPECT_EQ(item.HumanName(), "255_Params_Get_PrintColumns");
    EXPECT_EQ(item.HumanName2(), "Params_Get_PrintColumns");
    EXPECT_EQ(item.HumanName3(), "Get_PrintColumns");
    EXPECT_EQ(rig.fd.find("Get_PrintColumns"), &item);
    EXPECT_EQ(rig.fd.findBy_HumanName_3("Get_PrintColumns"), &item);
    EXPECT_EQ(rig.fd.findBy_HumanName_1("Get_PrintColumns"), nullptr);
    EXPECT_EQ(rig.code(), -10526);
    // This description is variant 1, version 0 of command 255. Asking for version 1 sets the
    // not-found code for numbers.
    EXPECT_EQ(rig.fd.find(255, 1, 0), &item);
    EXPECT_EQ(rig.fd.find(255, 1, 1), nullptr);
    EXPECT_EQ(rig.code(), -10527);
}

TEST(CommandDescriptions, BuildersNameAndNumberTheirDescriptions) {
    DeviceRig rig;
    TCommandsItem* info = nullptr;
    ASSERT_TRUE(rig.fd.add_DDCommand(info, 90, "Info", "Read", false));
    // The command number is padded to three digits. With no separate short name, the third name
    // equals the second.
    EXPECT_EQ(info->HumanName(), "090_Info_Read");
    EXPECT_EQ(info->HumanName2(), "Info_Read");
    EXPECT_EQ(info->HumanName3(), "Info_Read");
    EXPECT_FALSE(info->VisibleForExport());
    TCommandsItem* grouped = nullptr;
    ASSERT_TRUE(rig.fd.add_DDCommand(grouped, 107, 0, 0, "Items", "Read_One", true));
    EXPECT_EQ(grouped->HumanName(), "107_Items_Read_One");
    // Unlike "Get_PrintColumns" above, "Read_One" gives a third name equal to the given name.
    EXPECT_EQ(grouped->HumanName3(), "Read_One") << "a name with \"_\" is kept as it is";

    // Reads and writes of command 255 are numbered as they are added. The two reads become
    // variants 1 and 2 with version 0, and the write becomes variant 1, version 1.
    ASSERT_TRUE(rig.fd.add_Read_255_ErrCode("A", 0, ptString, "", "", false));
    ASSERT_TRUE(rig.fd.add_Read_255_ErrStatus("B", 0, ptString, "", "", true));
    ASSERT_TRUE(rig.fd.add_Write_255("C", 0, "1", ptInteger, "0", "1", 1, 1, TCheckOptions{15}));
    EXPECT_FALSE(rig.fd.add_Write_255("D", -1, "1", ptInteger, "0", "1", 1, 1, TCheckOptions{}));
    const TCustomCommands& cmds = rig.fd.dd().cmds();
    // The negative-index write returned false and added nothing, so four builder calls plus the
    // earlier two describe five items.
    ASSERT_EQ(cmds.Count(), 5) << "a write with a negative index adds nothing";
    EXPECT_EQ(cmds.GetItem(2).HumanName(), "command255Variant1Version0");
    EXPECT_EQ(cmds.GetItem(2).HumanName2(), "read_A");
    EXPECT_EQ(cmds.GetItem(2).iParams().GetItem(2).Properties.ValueType, ptString)
        << "the empty value field of a read is text whatever the value read";
    EXPECT_EQ(cmds.GetItem(3).HumanName(), "command255Variant2Version0");
    EXPECT_EQ(cmds.GetItem(3).oParams().GetItem(0).Name, "ErrorStatus");
    EXPECT_EQ(cmds.GetItem(4).HumanName(), "command255Variant1Version1");
    EXPECT_EQ(cmds.GetItem(4).HumanName2(), "write_C");

    // After clearing, the next read is numbered variant 1 again.
    rig.fd.clear_DDCommands();
    ASSERT_TRUE(rig.fd.add_Read_255_ErrCode("A", 0, ptString, "", "", false));
    EXPECT_EQ(cmds.GetItem(0).Variant(), 1) << "clearing starts the counters again";
}

// Each test starts with an open rig. sent() keeps only the command 255 payloads as text, so the
// opening status request and any other command are left out.
class Described : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(rig.open()); }
    std::vector<std::string> sent() const {
        std::vector<std::string> texts;
        for (const auto& r : rig.reg.requests()) {
            if (r.command == 255) texts.push_back(text(r.data));
        }
        return texts;
    }
    DeviceRig rig;
};

TEST_F(Described, AParameterReadSendsItsFieldsAndCutsTheAnswer) {
    rig.reg.setScript([](const ScriptedRegister::Request&) {
        return ScriptedRegister::answer("0\tFooter line\t");
    });
    // The second read has index -1, so its index field is sent empty. The write uses option 49,
    // that is presence, maximum and minimum length, with lengths 1..40.
    ASSERT_TRUE(rig.fd.add_Read_255_ErrCode("FooterText", 2, ptString, "", "", true));
    ASSERT_TRUE(rig.fd.add_Read_255_ErrCode("FooterText", -1, ptString, "", "", true));
    ASSERT_TRUE(
        rig.fd.add_Write_255("FooterText", 2, "5", ptString, "", "", 1, 40, TCheckOptions{49}));
    for (int variant : {1, 2}) {
        ASSERT_TRUE(rig.fd.findAndExecute(255, variant, 0)) << variant;
        EXPECT_EQ(rig.code(), 0);
    }
    ASSERT_TRUE(rig.fd.findAndExecute(255, 1, 1));
    // Each request is "name\tindex\tvalue\t". A read leaves the value empty, and index -1 leaves
    // the index empty.
    EXPECT_EQ(sent(), (std::vector<std::string>{"FooterText\t2\t\t", "FooterText\t\t\t",
                                                "FooterText\t2\t5\t"}));
    const TCommandsItem& read = *rig.fd.find(255, 2, 0);
    EXPECT_EQ(read.oParams().GetItem(0).Value, "0");
    EXPECT_EQ(read.oParams().GetItem(1).Value, "Footer line");
    // A described command may change the delimiter list, but once it has run the list is back to a
    // single TAB.
    EXPECT_EQ(rig.fd.delimitersList, StringList{"\t"}) << "raw commands split at TAB again";
}

TEST_F(Described, EveryExecuteValidatesAndBuildsAgain) {
    // The write carries the value "48", limits 32..64 and option 15, that is presence, type, upper
    // and lower.
    ASSERT_TRUE(rig.fd.add_Write_255_ErrCode_ex01(true, "Params", "PrintColumns", 0, "48",
                                                  ptInteger, "32", "64", 1, 11, TCheckOptions{15}));
    TCommandsItem& write = *rig.fd.find("Set_PrintColumns");
    ASSERT_TRUE(write.Execute());
    write.iParams().find("Value")->Value = "65";
    // 65 is above the upper limit 64, so Execute fails at the check and never sends.
    EXPECT_FALSE(write.Execute());
    EXPECT_EQ(rig.code(), -10511);
    write.iParams().find("Value")->Value = "40";
    ASSERT_TRUE(write.Execute());
    EXPECT_EQ(sent(), (std::vector<std::string>{"PrintColumns\t0\t48\t", "PrintColumns\t0\t40\t"}))
        << "a refused value never reaches the register";
}

TEST_F(Described, ARegisterErrorLandsInTheFirstOutput) {
    // The register answers with a negative code in field zero.
    rig.reg.setScript(
        [](const ScriptedRegister::Request&) { return ScriptedRegister::answer("-100004\t"); });
    ASSERT_TRUE(rig.fd.add_Read_255_ErrCode("Nothing", -1, ptString, "", "", false));
    // The call returns true because the exchange completed. The refusal shows up only in the code.
    EXPECT_TRUE(rig.fd.findAndExecute("read_Nothing")) << "the exchange completed";
    EXPECT_EQ(rig.code(), -100004);
    const TCommandsItem& read = *rig.fd.find(255, 1, 0);
    // The first output keeps the register's code, and the remaining outputs are left empty.
    EXPECT_EQ(read.oParams().GetItem(0).Value, "-100004");
    EXPECT_EQ(read.oParams().GetItem(1).Value, "");
}

TEST_F(Described, CheckedOutputsReplaceTheResult) {
    rig.reg.setScript(
        [](const ScriptedRegister::Request&) { return ScriptedRegister::answer("0\t99\t"); });
    ASSERT_TRUE(rig.fd.add_Read_255_ErrCode("PrintColumns", -1, ptInteger, "32", "64", true));
    TCommandsItem& read = rig.fd.dd().cmds().GetItem(0);
    // Without output checking, 99 is accepted although it lies outside 32..64. Turning checking on
    // makes the same answer fail with its own code.
    ASSERT_TRUE(read.Execute());
    read.setCheckOutput(true);
    EXPECT_FALSE(read.Execute());
    EXPECT_EQ(rig.code(), -10522);
}

// These answers use the protocol_Type1 rig, where parsing case pct_BGKLEN_03 cuts a journal line
// at its commas into three outputs. A line with only two fields, or with a two-letter first field,
// fails with the same code. The first output then holds the first character and the other two are
// empty.
TEST(DescribedJournal, JournalLinesAreCutAtTheirCommas) {
    struct Case {
        const char* answer;
        bool ok;
        std::int32_t code;
        std::vector<std::string> outputs;
    };
    const Case cases[] = {
        {"A,12,word", true, 0, {"A", "12", "word"}},
        {"A,word", false, -33028, {"A", "", ""}},
        {"AB,12,word", false, -33028, {"A", "", ""}},
    };
    for (const Case& c : cases) {
        DeviceRig rig(TPacketFormat::protocol_Type1);
        ASSERT_TRUE(rig.open());
        rig.reg.setScript(
            [&c](const ScriptedRegister::Request&) { return ScriptedRegister::answer(c.answer); });
        TCommandsItem* line = nullptr;
        ASSERT_TRUE(rig.fd.add_DDCommand(line, 125, 0, 0));
        line->setParsingCase(TParsingCaseType::pct_BGKLEN_03);
        // add_ErrorCode is used here only to add three output slots for the cut.
        for (int i = 0; i < 3; ++i) rig.fd.add_ErrorCode(*line);
        EXPECT_EQ(line->Execute(), c.ok) << c.answer;
        EXPECT_EQ(rig.code(), c.code) << c.answer;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(line->oParams().GetItem(i).Value, c.outputs[i]) << c.answer << " " << i;
        }
    }
}

TEST(DescribedJournal, ALineWithoutOutputsToFillIsNoCrash) {
    DeviceRig rig(TPacketFormat::protocol_Type1);
    ASSERT_TRUE(rig.open());
    rig.reg.setScript(
        [](const ScriptedRegister::Request&) { return ScriptedRegister::answer("A,12,word"); });
    TCommandsItem* line = nullptr;
    ASSERT_TRUE(rig.fd.add_DDCommand(line, 125, 0, 0));
    // No outputs are added before this parsing case runs, and Execute must still complete and
    // return true.
    line->setParsingCase(TParsingCaseType::pct_BGKLEN_02);
    EXPECT_TRUE(line->Execute());
}

TEST(AnswerCuts, ByTheOutputsOwnDelimiters) {
    struct Out {
        TDelimiterType type;
        TDelimiterPositionStyle style;
        const char* delimiter;
        std::int32_t position, length;
    };
    using enum TDelimiterType;
    using enum TDelimiterPositionStyle;
    struct Case {
        std::vector<Out> outputs;
        const char* answer;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {{{Character, AfterParameter, "\\t", -1, 1}, {Character, AfterParameter, "\\t", -1, 1}},
         "a\tb\tc",
         {"a", "b"}},
        {{{SomeText, AfterParameter, "||", -1, 2}, {SomeText, AfterParameter, "||", -1, 2}},
         "ab||cd",
         {"ab", "cd"}},
        {{{SomeText, BeforeParameter, "##", -1, 2}, {SomeText, AfterParameter, "##", -1, 2}},
         "##ab##cd",
         {"ab", ""}},
        {{{Position, AfterParameter, "", 3, 0}, {Position, AfterParameter, "", 9, 0}},
         "ABCDEFG",
         {"ABC", "DEFG"}},
        {{{Position, BeforeParameter, "", 1, 2}, {Position, BeforeParameter, "", 40, 5}},
         "ABCDEFG",
         {"AB", ""}},
    };
    for (const Case& c : cases) {
        TIOParameters outputs;
        for (const Out& o : c.outputs) {
            TIOItem& item = outputs.Add();
            // The aggregate order is text, style, type, length and then position.
            item.Delimiter = {o.delimiter, o.style, o.type, o.length, o.position};
        }
        cut_ByDelimiters(c.answer, outputs);
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(outputs.GetItem(static_cast<int>(i)).Value, c.values[i])
                << c.answer << " " << i;
        }
    }
}

TEST(AnswerCuts, PedalDataSplitsTheFirstField) {
    TIOParameters outputs;
    for (int i = 0; i < 4; ++i) outputs.Add();
    // The first field "P123" is split into its letter and its digits, so the later fields shift by
    // one output. The fourth output has no field and gets "".
    cut_PedalData({"P123", "x", "y"}, outputs);
    EXPECT_EQ(outputs.GetItem(0).Value, "P");
    EXPECT_EQ(outputs.GetItem(1).Value, "123");
    EXPECT_EQ(outputs.GetItem(2).Value, "x");
    EXPECT_EQ(outputs.GetItem(3).Value, "");
    // An empty first field leaves the first output empty.
    cut_PedalData({""}, outputs);
    EXPECT_EQ(outputs.GetItem(0).Value, "");
}

}  // namespace
}  // namespace tessel
