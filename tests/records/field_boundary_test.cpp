// The one place a value becomes parameter text: what it refuses, that every
// command builder goes through it, and that a refused value sends nothing.
#include <gtest/gtest.h>

#include "link/commands.h"
#include "recording_register.h"
#include "records/article_command.h"
#include "records/article_transfer.h"
#include "records/client_command.h"
#include "records/client_transfer.h"
#include "records/console_command.h"
#include "records/described_commands.h"
#include "records/fiscalization.h"
#include "records/operator_command.h"
#include "records/operator_transfer.h"
#include "records/param_transfer.h"
#include "records/test_receipt.h"

namespace tessel {
namespace {

using Reason = FieldTextRefusal::Reason;

// Positions count characters from 1, not bytes. The TAB in "Firma\tDOO" is character 6, and U+0085
// after "x" is character 2, even though it takes two bytes. Controls with a short name are given
// as TAB, CR, LF, NUL or ESC, and others as U+XXXX. Invalid UTF-8 is given with an empty
// character. Plain accepts Cyrillic and the euro sign but not Š or Ł. Name accepts Serbian Latin,
// also written with a combining caron, but refuses the Cyrillic letters such as Ь and Я.
TEST(FieldBoundary, RefusesWhatWouldSplitAFieldOrChangeALetter) {
    using enum FieldEncoding;
    const struct {
        FieldEncoding encoding;
        std::string value;
        std::optional<Reason> reason;
        std::size_t position;
        std::string character;
    } cases[] = {
        {Plain, "Firma DOO 12", std::nullopt, 0, ""},
        {Plain, "Firma\tDOO", Reason::Control, 6, "TAB"},
        {Plain, "a\rb", Reason::Control, 2, "CR"},
        {Plain, "\n", Reason::Control, 1, "LF"},
        {Plain, std::string("ab\0", 3), Reason::Control, 3, "NUL"},
        {Plain, "\x1b[0m", Reason::Control, 1, "ESC"},
        {Plain, "x\x7f", Reason::Control, 2, "U+007F"},
        {Plain, "x\u0085", Reason::Control, 2, "U+0085"},
        {Plain, "Жито € 5", std::nullopt, 0, ""},
        {Plain, "Šabac", Reason::NotInEncoding, 1, "Š"},
        {Plain, "Łódź", Reason::NotInEncoding, 1, "Ł"},
        {Plain, "ok\xff", Reason::NotUtf8, 3, ""},
        // Names carry the Serbian Latin letters, also typed as letter + mark,
        // but not the Cyrillic letters whose places they take.
        {Name, "Đorđe Šećer", std::nullopt, 0, ""},
        {Name, "S\u030Ce\u0107er", std::nullopt, 0, ""},
        {Name, "Йогурт", std::nullopt, 0, ""},
        {Name, "Obj\u042Ckt", Reason::NotInEncoding, 4, "Ь"},
        {Name, "Яков", Reason::NotInEncoding, 1, "Я"},
        {Name, "Ana Łuk", Reason::NotInEncoding, 5, "Ł"},
        {Name, "Ana\tB", Reason::Control, 4, "TAB"},
    };
    for (const auto& c : cases) {
        // The field name passed in is carried into the refusal, so the message can name the field.
        const auto refusal = fieldTextRefusal("Name", c.value, c.encoding);
        ASSERT_EQ(refusal.has_value(), c.reason.has_value()) << c.value;
        if (!refusal) continue;
        EXPECT_EQ(refusal->reason, *c.reason) << c.value;
        EXPECT_EQ(refusal->position, c.position) << c.value;
        EXPECT_EQ(refusal->character, c.character) << c.value;
        EXPECT_EQ(refusal->field, "Name");
    }
    // The two message forms: a letter outside the encoding is quoted, and a control character is
    // named.
    EXPECT_EQ(fieldTextRefusalText(*fieldTextRefusal("APN", "Šabac", Plain)),
              "Field \"APN\": \"Š\" at character 1 is not a character the register can store.");
    EXPECT_EQ(fieldTextRefusalText(*fieldTextRefusal("Barcode1", "ABC\tDEF", Plain)),
              "Field \"Barcode1\": the control character TAB at character 4 cannot be sent.");
}

// Looks up a described parameter by id and marks the test failed when the id is unknown.
const TParamDescription& param(const char* id) {
    const TParamDescription* p = findParam(id);
    EXPECT_NE(p, nullptr) << id;
    return *p;
}

// Each builder returns a ParamText that is refused, whose text is empty and whose refusal names
// the field. An empty field means the field name is not checked for that case.
TEST(FieldBoundary, EveryBuilderRefusesAValueThatCannotGoOut) {
    Article tabbedBarcode;
    tabbedBarcode.Barcode[0] = "ABC\tDEF";
    Article foreignName;
    foreignName.Name = "Łosoś";
    ClientInfo tabbedName{1, "Firma\tDOO", "101234567", ""};
    ClientInfo brokenTin{1, "Firma", "1012\r34567", ""};
    const struct {
        const char* what;
        ParamText text;
        const char* field;
    } cases[] = {
        {"article barcode", articleProgramText(tabbedBarcode), "Barcode1"},
        {"article name", articleProgramText(foreignName), "Name"},
        {"client name", clientProgramText(tabbedName), "Client"},
        {"client TIN", clientProgramText(brokenTin), "Buyer TIN"},
        {"setting", paramWriteText(param("EcrLogNumber"), "7\t8"), ""},
        {"APN", paramWriteText(param("APN[0]"), "Šabac"), ""},
        {"operator name", paramWriteText(param("OperName[0]"), "Ana\tB"), ""},
        {"operator password", operatorPasswordText(1, "1", "a\tb"), "Password"},
        {"test article", testArticleProgramText({"1", 1, "1", "Łódź"}), "Name"},
        {"sale line", saleLineText("5\t", "1", "0"), "PLU"},
        {"console", consoleParamText("107\t?okolada Ł", false), "Parameters"},
    };
    // An empty text is required so that a refused value can never be sent by mistake.
    for (const auto& c : cases) {
        ASSERT_TRUE(c.text.refused()) << c.what;
        EXPECT_TRUE(c.text.text().empty()) << c.what;
        if (*c.field) EXPECT_EQ(c.text.refusal()->field, c.field) << c.what;
    }
    // Names go out in the register's letters; lossy console text as "?".
    EXPECT_EQ(paramWriteText(param("OperName[0]"), "Đorđe").text(), "OperName\t0\tЪorъe\t");
    EXPECT_EQ(consoleParamText("R[TAB]Łódź[TAB]", true).text(), "R\t??d?\t");
    EXPECT_EQ(consoleParamText("R[TAB]Жито[TAB]", false).text(), "R\tЖито\t");
}

// Counts only requests sent after the base fixture's SetUp has identified the register, so each
// test starts from zero.
class FieldBoundaryOnTheWire : public RecordingRegisterTest {
protected:
    // Requests after the identification.
    std::size_t requestsSent() const { return wire.requests().size() - identified; }
    void SetUp() override {
        RecordingRegisterTest::SetUp();
        // This must run after the base SetUp, or the identification requests would be counted as
        // sent by the test.
        identified = wire.requests().size();
    }
    std::size_t identified = 0;
};

// Each kind of save is given one bad row among good ones, and the final check requires that none
// of them sent anything. Rows count from 1, so the third article is row 3. Barcode[1] is reported
// as column "Barcode2".
TEST_F(FieldBoundaryOnTheWire, ABadValueAnywhereInASaveSendsNothing) {
    TQuietObserver quiet;
    std::vector<Article> articles(3);
    for (int i = 0; i < 3; ++i) articles[i].PLU = i + 1;
    articles[2].Barcode[1] = "12\t34";
    const ArticleTransfer a = saveArticles(module.fDevice, articles, quiet);
    ASSERT_TRUE(a.refused);
    EXPECT_EQ(a.refused->row, 3);
    EXPECT_EQ(rowRefusalText(*a.refused, "article"),
              "Row 3: article 3, column \"Barcode2\": the control character TAB at character 3 "
              "cannot be sent");

    const std::vector<ClientInfo> clients = {{1, "Prvi", "", ""}, {2, "Drugi\x1b", "", ""}};
    const RecordTransfer c = saveClients(module.fDevice, clients, quiet, BuyerCheck::never, {});
    ASSERT_TRUE(c.refused);
    EXPECT_EQ(c.refused->row, 2);

    std::vector<Operator> operators(1);
    operators[0].ID = 1;
    operators[0].Name = "Ana\tB";
    const RecordTransfer o = saveOperators(module.fDevice, operators, quiet);
    ASSERT_TRUE(o.refused);

    TParamValues comms{{"APN[0]", {false, -1, "Šabac"}}};
    // Settings report a bad value through the run's malformed text rather than through a refused
    // row.
    const TParamRun p = saveParams(module.fDevice, {{"APN[0]"}}, comms, quiet, {});
    EXPECT_NE(p.malformed.find("\"Š\" at character 1"), std::string::npos) << p.malformed;

    // setSerialNumber throws on a refused value, so the lambda turns the exception into a failed
    // outcome and the wire check below is still reached.
    const CommandOutcome serial = [&] {
        try {
            return setSerialNumber(module.fDevice, "ŠĐ1234");
        } catch (const std::invalid_argument& e) {
            CommandOutcome refused;
            refused.message = e.what();
            return refused;
        }
    }();
    EXPECT_FALSE(serial.completed);

    EXPECT_EQ(requestsSent(), 0u);
}

// The letters go out as the register's own letters and must be mapped back on reading. The third
// operator read is checked, which is the one saved with ID 3.
TEST_F(FieldBoundaryOnTheWire, AnOperatorNameInSerbianLatinComesBackLetterForLetter) {
    TQuietObserver quiet;
    std::vector<Operator> operators(1);
    operators[0].ID = 3;
    operators[0].Name = "Đorđe Čičić";
    operators[0].NewPass = "3";
    operators[0].OldPass = "3";
    ASSERT_TRUE(saveOperators(module.fDevice, operators, quiet).completed());
    std::vector<Operator> read;
    ASSERT_TRUE(readOperators(module.fDevice, quiet, [&](Operator&& op) {
                    read.push_back(std::move(op));
                }).completed());
    ASSERT_GE(read.size(), 3u);
    EXPECT_EQ(read[2].Name, "Đorđe Čičić");
}

// assignDescribedInput returns a refusal when the value is refused and nullopt when it is
// accepted. The console marker "[TAB]" is refused here as well. Only an accepted value is then run
// and read back.
TEST_F(FieldBoundaryOnTheWire, ADescribedCommandChecksItsValueAsTheFieldItIs) {
    add_DescribedCommands(module.fDevice);
    TCommandsItem* setName = module.fDevice.find("Set_OperName");
    ASSERT_NE(setName, nullptr);
    EXPECT_TRUE(assignDescribedInput(*setName, "Value", "Ana\tB"));
    EXPECT_TRUE(assignDescribedInput(*setName, "Value", "Łukasz"));
    EXPECT_TRUE(assignDescribedInput(*setName, "Value", "A[TAB]B"));
    EXPECT_EQ(requestsSent(), 0u);
    ASSERT_EQ(assignDescribedInput(*setName, "Value", "Đorđe"), std::nullopt);
    ASSERT_TRUE(runDescribed(module.fDevice, *setName).succeeded());
    TQuietObserver quiet;
    std::vector<Operator> read;
    readOperators(module.fDevice, quiet, [&](Operator&& op) { read.push_back(std::move(op)); });
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read[0].Name, "Đorđe");
}

}  // namespace
}  // namespace tessel
