// Cash in and out, the surcharge and discount keys, the service actions and
// the test receipts: their number conversions, their refusals before
// sending, and their commands against the simulated register.
#include <gtest/gtest.h>

#include "errors/error_codes.h"
#include "link/commands.h"
#include "recording_register.h"
#include "records/article_command.h"
#include "records/article_transfer.h"
#include "records/cash_in_out.h"
#include "records/param_transfer.h"
#include "records/service_actions.h"
#include "records/test_receipt.h"
#include "sim_device_test.h"

namespace tessel {
namespace {

// Looks up a parameter's description by id and fails the test, naming the id, when it is unknown.
const TParamDescription& param(const char* id) {
    const TParamDescription* p = findParam(id);
    EXPECT_NE(p, nullptr) << id;
    return *p;
}

// Builds the text that would be sent for an unchecked entry holding `typed`, or "(nothing)" when
// no text results.
std::string sentValue(const char* id, const std::string& typed) {
    return parameterText(param(id), {false, -1, typed}).value_or("(nothing)");
}

// Shows how a stored value is displayed, or the fault's message behind a "(fault) " prefix.
std::string shownValue(const char* id, const std::string& stored) {
    const auto read = readControlValue(param(id), stored);
    return read ? read->text : "(fault) " + read.fault().message;
}

// Worked values: cash 12.345 rounds to 12.35, while the key 12.345 becomes 1234 hundredths with
// the rest cut off. A stored 250 shows as 2.5 and 200 as 2. The sale line's correction code is 0
// for zero, empty or no number (with 0.00), 1 for a positive percentage and 2 for a negative one.
// `amountDue` takes field 6 less field 7 counting from 0: 10.00 − 4.00 = 6. An unreadable or
// overflowing field gives nothing.
TEST(ServiceNumbers, AmountsAndPercentagesConvertAsDecimalText) {
    const struct {
        std::string got;
        std::string expected;
    } cases[] = {
        {cashInOutText(TCashDirection::in, "12.5").text(), "0\t12.50\t"},
        {cashInOutText(TCashDirection::out, "1000").text(), "1\t1000.00\t"},
        // Two decimals as money is written: the third rounds half away from zero.
        {cashInOutText(TCashDirection::in, "12.345").text(), "0\t12.35\t"},
        {cashInOutText(TCashDirection::in, " 0.29 ").text(), "0\t0.29\t"},
        // The keys take hundredths, the rest cut off.
        {sentValue("KeyNDB_value", "12.345"), "1234"},
        {sentValue("KeyOTS_percentage", "10"), "1000"},
        {sentValue("KeyNDB_value", "0.29"), "29"},
        {sentValue("KeyOTS_value", "4.35"), "435"},
        {sentValue("KeyNDB_percentage", ".5"), "50"},
        {shownValue("KeyOTS_value", "250"), "2.5"},
        {shownValue("KeyNDB_value", "200"), "2"},
        {shownValue("KeyNDB_percentage", "29"), "0.29"},
        {shownValue("KeyOTS_percentage", "0"), "0"},
        // Flags are written at index 0 and read without one.
        {paramWriteText(param("KeyNDB_forbidden"), "1").text(), "KeyNDB_forbidden\t0\t1\t"},
        {paramReadText(param("KeyOTS_forbidden")).text(), "KeyOTS_forbidden\t\t\t"},
        {paramWriteText(param("KeyNDB_value"), "1234").text(), "KeyNDB_value\t\t1234\t"},
        // The test page's article: tax group by number, the price with two decimals.
        {testArticleProgramText({" 7 ", 2, "1", "Test item"}).text(),
         "P\t7\t2\t1\t1\t1\t1.00\t\t1.000\t0\t0\t0\t0\tTest item\t"},
        {testArticleReadText(" 7 ").text(), "R\t7\t"},
        // The sale line's correction follows the percentage's sign.
        {saleLineText("5", "1", "0").text(), "5\t1.000\t1\t0\t0.00\t"},
        {saleLineText("5", "1", "-5").text(), "5\t1.000\t1\t2\t-5\t"},
        {saleLineText("5", "1", "2.5").text(), "5\t1.000\t1\t1\t2.5\t"},
        {saleLineText("5", "2.50", "").text(), "5\t1.000\t2.50\t0\t0.00\t"},
        {saleLineText("5", "1", "much").text(), "5\t1.000\t1\t0\t0.00\t"},
        {amountDue("0\t1\t1\t5\t0\t0.00\t10.00\t4.00\t").value_or("-"), "6"},
        {amountDue("0\t1\t1\t5\t0\t0.00\t10.29\t0.00\t").value_or("-"), "10.29"},
        {amountDue("0\t1\t1\t5\t0\t0.00\tten\t0.00\t").value_or("-"), "-"},
        {amountDue("0\t1\t1\t5\t0\t0.00\t19\t-99999999999999999999\t").value_or("-"), "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
    // A stored key value must be whole hundredths, so a decimal point there is a fault.
    EXPECT_EQ(shownValue("KeyOTS_value", "2.5"), "(fault) '2.5' is not a valid integer value");
}

// Each refusal must name the field's label and say why the text does not fit.
TEST(ServiceNumbers, EntriesThatDoNotFitAreRefusedByTheirField) {
    const struct {
        const char* id;
        const char* typed;
        const char* said;
    } keys[] = {
        {"KeyNDB_value", "", "Field \"Surcharge sum:\": \"\" is not a number."},
        {"KeyNDB_value", "1e3", "is not a number"},
        {"KeyNDB_value", "1,5", "is not a number"},
        {"KeyNDB_value", "-0.01", "must not be negative"},
        {"KeyOTS_value", "1000000",
         "Field \"Discount sum:\": \"1000000\" does not fit (at most "
         "999999.99)."},
        {"KeyOTS_percentage", "100", "Field \"Discount %:\""},
        {"KeyNDB_percentage", "99999999999999999999", "does not fit"},
    };
    for (const auto& k : keys) {
        // Each entry is checked alone, so the refusal can only come from that field.
        TParamValues values = {{k.id, {false, -1, k.typed}}};
        const auto refusal = malformedEntry(stepIds(correctionsSteps()), values);
        ASSERT_TRUE(refusal) << k.id << " " << k.typed;
        EXPECT_NE(refusal->find(k.said), std::string::npos) << *refusal;
    }
    const struct {
        TCashDirection direction;
        const char* typed;
        const char* said;
    } cash[] = {
        {TCashDirection::in, "0", "Field \"Input cash:\": \"0\" must be at least 0.01."},
        {TCashDirection::in, "0.004", "must be at least 0.01"},
        {TCashDirection::out, "-5", "Field \"Output cash:\""},
        {TCashDirection::out, "", "is not a number"},
        {TCashDirection::in, "1000000000", "does not fit"},
    };
    // The refusal is thrown as `std::invalid_argument`; the message is searched for the field
    // label or the reason. A text that is taken fails the test.
    for (const auto& c : cash) {
        try {
            cashInOutText(c.direction, c.typed).text();
            ADD_FAILURE() << c.typed << " was taken";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
        }
    }
    // A third field of "one" instead of a number is refused when the text is built.
    EXPECT_THROW(testArticleProgramText({"1", 1, "one", "x"}).text(), std::invalid_argument);
}

class ServiceAgainstRegister : public SimDeviceTest {
protected:
    // A copy of the simulator's state at this moment, read after the commands.
    sim::RegisterState state() { return simulator.registerState().snapshot(); }
};

TEST_F(ServiceAgainstRegister, CashInThenOutAnswersTheThreeSums) {
    // Worked sums: 12.50 in, then 0.29 out, leaves 12.21 in the safe; 100 out is more than that
    // and is refused.
    const TCashResult in = cashInOut(module.fDevice, TCashDirection::in, "12.5");
    ASSERT_TRUE(in.amounts) << in.outcome.message;
    EXPECT_EQ(in.amounts->inSafe, "12.50");
    EXPECT_EQ(in.amounts->cashIn, "12.50");
    EXPECT_EQ(in.amounts->cashOut, "0.00");
    const TCashResult out = cashInOut(module.fDevice, TCashDirection::out, "0.29");
    ASSERT_TRUE(out.amounts) << out.outcome.message;
    EXPECT_EQ(out.amounts->inSafe, "12.21");
    EXPECT_EQ(out.amounts->cashOut, "0.29");
    // More than the drawer holds: the register refuses, no sums come back.
    const TCashResult tooMuch = cashInOut(module.fDevice, TCashDirection::out, "100");
    EXPECT_FALSE(tooMuch.outcome.succeeded());
    EXPECT_FALSE(tooMuch.amounts);
    EXPECT_THROW(cashInOut(module.fDevice, TCashDirection::in, "0"), std::invalid_argument);
    // The state holds hundredths, so 1250 is the 12.50 paid in; the refused 0 would have failed
    // before any request.
    EXPECT_EQ(state().cashInSum, 1250) << "the refused amount was never sent";
}

TEST_F(ServiceAgainstRegister, CorrectionsSaveStopsWhereTheRegisterRefuses) {
    TParamValues values = {
        {"KeyNDB_forbidden", {true, -1, ""}},    {"KeyOTS_forbidden", {true, -1, ""}},
        {"KeyNDB_value", {false, -1, "12.345"}}, {"KeyNDB_percentage", {false, -1, "2.5"}},
        {"KeyOTS_value", {false, -1, "0.29"}},   {"KeyOTS_percentage", {false, -1, "10"}}};
    TQuietObserver quiet;
    // The save goes through the steps in order, so the steps before the refused parameter are
    // stored and the ones after it are not.
    simulator.faults().refuseParameter("KeyNDB_percentage", err::kElementNotFound);
    const TParamRun refused = saveParams(module.fDevice, correctionsSteps(), values, quiet);
    EXPECT_TRUE(refused.failed);
    EXPECT_EQ(refused.failedParameter, "KeyNDB_percentage");
    EXPECT_EQ(refused.outcome.code, err::kElementNotFound);
    EXPECT_EQ(stored("KeyNDB_forbidden", 0), "1");
    EXPECT_EQ(stored("KeyOTS_forbidden", 0), "1");
    // 12.345 was sent as 1234 hundredths, with the rest cut off.
    EXPECT_EQ(stored("KeyNDB_value", 0), "1234");
    EXPECT_EQ(stored("KeyOTS_value", 0), "0") << "nothing after the refusal";

    // A code of 0 lifts the refusal, so the same values now save completely.
    simulator.faults().refuseParameter("KeyNDB_percentage", 0);
    ASSERT_TRUE(saveParams(module.fDevice, correctionsSteps(), values, quiet).completed());
    EXPECT_EQ(stored("KeyOTS_value", 0), "29");
    TParamValues read;
    ASSERT_TRUE(readParams(module.fDevice, correctionsSteps(), read, quiet).completed());
    EXPECT_TRUE(read["KeyOTS_forbidden"].checked);
    // The value read back is 12.34, not 12.345, because the third decimal was cut off when it was
    // sent.
    EXPECT_EQ(read["KeyNDB_value"].text, "12.34");
    EXPECT_EQ(read["KeyNDB_percentage"].text, "2.5");
    EXPECT_EQ(read["KeyOTS_value"].text, "0.29");
    EXPECT_EQ(read["KeyOTS_percentage"].text, "10");
}

TEST_F(ServiceAgainstRegister, DiagnosticAndRestartAreTaken) {
    EXPECT_TRUE(printDiagnostic(module.fDevice).succeeded());
    EXPECT_TRUE(restartDevice(module.fDevice).succeeded());
}

class TestReceipts : public RecordingRegisterTest {
protected:
    // Programs article PLU 1 at price 1 before each test, so the sales below find an article to
    // sell.
    void SetUp() override {
        RecordingRegisterTest::SetUp();
        Article article;
        article.PLU = 1;
        article.Price = 1;
        ASSERT_TRUE(
            runCommand(module.fDevice, cmd::kArticles, articleProgramText(article)).succeeded());
    }
    std::size_t requestCount() const { return wire.requests().size(); }
};

TEST_F(TestReceipts, SaleSendsItsSequenceAndPaysFieldSixLessFieldSeven) {
    // Only the receipt-amounts answer is replaced; every other command runs on the simulator.
    answerInstead = [](std::uint16_t command, const std::string&) -> std::optional<std::string> {
        if (command != cmd::kReceiptAmounts) return std::nullopt;
        return "0\t1\t1\t5\t0\t0.00\t10.00\t4.00\t";
    };
    TTestReceipt receipt;
    receipt.percentage = "2.5";
    const TTestReceiptRun run = testSale(module.fDevice, receipt);
    EXPECT_TRUE(run.done()) << run.outcome.message;
    // Field 6 less field 7 of the replaced answer: 10.00 − 4.00 = 6, sent on as the payment
    // "0\t6\t".
    EXPECT_EQ(run.paid, "6");
    EXPECT_EQ(sent(cmd::kArticles).back(), "R\t1\t");
    EXPECT_EQ(sent(cmd::kOpenSale), std::vector<std::string>{"1\t1\t1234567890123456\t1\t"});
    EXPECT_EQ(sent(cmd::kSaleLine), std::vector<std::string>{"1\t1.000\t1\t1\t2.5\t"});
    EXPECT_EQ(sent(cmd::kReceiptAmounts), std::vector<std::string>{""});
    EXPECT_EQ(sent(cmd::kPayment), std::vector<std::string>{"0\t6\t"});
    EXPECT_EQ(sent(cmd::kCloseReceipt), std::vector<std::string>{""});
}

// The test page's own article layout: tax group 2, price in field 6, name in field 14.
const char* const kTestArticleAnswer =
    "0\t1\t2\t1\t1\t1\t3.00\t\t1.000\t0\t0\t0\t0\t0\tTest item\t";

TEST_F(TestReceipts, ReclamationSellsAtThePriceTheArticleAnswerCarries) {
    answerInstead = [](std::uint16_t command,
                       const std::string& parameters) -> std::optional<std::string> {
        // Only article reads, the requests starting "R\t", get the test page's article;
        // programming still reaches the simulator.
        if (command != cmd::kArticles || !parameters.starts_with("R\t")) return std::nullopt;
        return kTestArticleAnswer;
    };
    const TTestArticleRead read = readTestArticle(module.fDevice, "1");
    ASSERT_TRUE(read.article);
    EXPECT_EQ(read.article->taxGroup, 2);
    EXPECT_EQ(read.article->price, "3.00");
    EXPECT_EQ(read.article->name, "Test item");

    TTestReceipt receipt;
    receipt.receiptNumber = "42";
    receipt.payType = 1;
    const TTestReceiptRun run = testReclamation(module.fDevice, receipt);
    EXPECT_TRUE(run.done()) << run.outcome.message;
    EXPECT_EQ(sent(cmd::kOpenReclamation),
              std::vector<std::string>{"1\t1\t1\t42\t1234567890123456\t"});
    EXPECT_EQ(sent(cmd::kSaleLine), std::vector<std::string>{"1\t1.000\t3.00\t1\t1\t"});
    // The pay type of 1 is the first field of the payment.
    EXPECT_EQ(sent(cmd::kPayment), std::vector<std::string>{"1\t3.03\t"});
}

// Entries are checked in a fixed order: a reclamation misses its receipt number before its PLU,
// and a sale misses its PLU before the IOSA. The unchanged request count shows that nothing
// reached the wire.
TEST_F(TestReceipts, MissingEntriesSendNothingInTheirOrder) {
    const std::size_t before = requestCount();
    TTestReceipt receipt;
    receipt.receiptNumber.clear();
    EXPECT_EQ(testReclamation(module.fDevice, receipt).missing, TMissingEntry::receiptNumber);
    receipt.plu.clear();
    EXPECT_EQ(testReclamation(module.fDevice, receipt).missing, TMissingEntry::plu);
    EXPECT_EQ(testSale(module.fDevice, receipt).missing, TMissingEntry::plu);
    receipt.iosa.clear();
    EXPECT_EQ(testSale(module.fDevice, receipt).missing, TMissingEntry::iosa);
    EXPECT_EQ(requestCount(), before);
}

TEST_F(TestReceipts, FirstRefusalOrUnreadableAmountsEndTheSale) {
    TTestReceipt receipt;
    receipt.operatorPassword = "9";
    const TTestReceiptRun wrongPassword = testSale(module.fDevice, receipt);
    // The wrong password is refused when the sale opens, so no sale line is sent.
    EXPECT_EQ(wrongPassword.failedAt, TTestStep::open);
    EXPECT_EQ(wrongPassword.outcome.code, err::kWrongOperatorPassword);
    EXPECT_TRUE(sent(cmd::kSaleLine).empty());

    answerInstead = [](std::uint16_t command, const std::string&) -> std::optional<std::string> {
        if (command != cmd::kReceiptAmounts) return std::nullopt;
        return "0\t1\t1\t5\t0\t0.00\t?\t0.00\t";
    };
    // The "?" in field 6 leaves no amount to pay; the sale ends at that step with a succeeded
    // outcome and no payment.
    const TTestReceiptRun unreadable = testSale(module.fDevice, TTestReceipt{});
    EXPECT_EQ(unreadable.failedAt, TTestStep::amounts);
    EXPECT_TRUE(unreadable.outcome.succeeded()) << "nothing to report";
    EXPECT_TRUE(sent(cmd::kPayment).empty());
}

}  // namespace
}  // namespace tessel
