/*
 * Exercises receipts, cash movements and the electronic journal of the simulated register. SetUp
 * programs article 1 through command 107, so every test can sell it. A fiscal receipt runs open
 * (48), sell (58), pay (53) and close (56), with 76 for the running amounts, 70 for cash in and
 * out, and 124 and 125 for the journal. The snapshot keeps amounts in hundredths and quantities in
 * thousandths: 20.50 is booked as 2050 and 2.000 pieces as 2000.
 */
#include <gtest/gtest.h>

#include "register_fixture.h"

namespace tessel::sim::test {
namespace {

class ReceiptsTest : public RegisterTest {
protected:
    // ASSERT inside SetUp stops the test before its body if programming the article fails.
    void SetUp() override {
        // Article 1 at 10.00, tax group А, stock 5.000.
        ASSERT_EQ(code(107, "P\t1\t\xD0\x90\t1\t0\t10.00\t\t5.000\t0\t\t\t\t\tTest item\t"), 0);
    }

    // Reads every line of a journal document.
    std::vector<std::string> document(int number) {
        std::vector<std::string> lines;
        // Mode 0 selects a document, and each following mode 1 read returns its next line in field
        // 1. The end shows as -100003, which closes the loop. If the selection fails, the list
        // stays empty, which callers check with ASSERT_FALSE.
        if (code(125, "0\t" + std::to_string(number) + "\t") != 0) return lines;
        for (;;) {
            const Fields f = run(125, "1\t");
            if (f.at(0) != "0") {
                EXPECT_EQ(f.at(0), "-100003");
                return lines;
            }
            lines.push_back(f.at(1));
        }
    }
};

TEST_F(ReceiptsTest, SaleReceiptFromOpeningToClosing) {
    ASSERT_EQ(code(48, "1\t1\t1234567890123456\t1\t"), 0);
    EXPECT_TRUE(statusBit(2, 3)) << "Fiscal receipt is open";
    // Two pieces at 10.00 with adjustment mode 1 and value 2.5 give 20.00 plus 2.5 percent, which
    // is 20.50. The answer repeats 20.50 as both the item amount and the receipt total.
    EXPECT_EQ(run(58, "1\t2.000\t10.00\t1\t2.5\t"), (Fields{"0", "20.50", "20.50"}));
    const Fields amounts = run(76, "");
    EXPECT_EQ(amounts.at(6), "20.50");
    EXPECT_EQ(amounts.at(7), "0.00");
    EXPECT_EQ(code(56, ""), -111050) << "not paid yet";
    EXPECT_EQ(code(53, "1\t30.00\t"), -111063) << "a card pays no more than due";
    // Paying 25 in cash against 20.50 due answers the change, 4.50, in field 2.
    EXPECT_EQ(run(53, "0\t25\t").at(2), "4.50") << "change";
    const Fields closed = run(56, "");
    ASSERT_EQ(closed.at(0), "0");
    EXPECT_FALSE(statusBit(2, 3));

    // Only 2050 reaches the drawer, not the 25.00 handed over. The stock of 5.000 drops by the
    // 2.000 sold to 3000 thousandths.
    const RegisterState s = reg_.snapshot();
    EXPECT_EQ(s.cashInDrawer, 2050);
    EXPECT_EQ(s.articles.at(1).turnover, 2050);
    EXPECT_EQ(s.articles.at(1).soldQty, 2000);
    EXPECT_EQ(s.articles.at(1).stockQty, 3000);
    // Field 1 of the close answer is the document number. The journal copy must hold the item as
    // one line whose columns are separated by 0x1D.
    const auto lines = document(std::stoi(closed.at(1)));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "\x1DTest item\x1D"
                        "2.000 x 10.00\x1D"
                        "20.50 \xD0\x90"),
              lines.end());
}

// Mode 2 with -5 takes 5 percent off 10.00, leaving 9.50 in the drawer. Command 43 then opens a
// reclamation receipt, whose empty price field falls back to the article's 10.00.
TEST_F(ReceiptsTest, DiscountAndReclamation) {
    ASSERT_EQ(code(48, "1\t1\t1\t1\t"), 0);
    EXPECT_EQ(run(58, "1\t1.000\t10.00\t2\t-5\t").at(1), "9.50");
    ASSERT_EQ(code(53, "0\t\t"), 0) << "no amount pays the rest";
    ASSERT_EQ(code(56, ""), 0);
    ASSERT_EQ(code(43, "1\t1\t1\t7\t1234\t"), 0);
    EXPECT_EQ(run(58, "1\t1.000\t\t0\t0.00\t").at(1), "10.00") << "the article's own price";
    ASSERT_EQ(code(53, "0\t10.00\t"), 0);
    EXPECT_EQ(code(56, ""), -111017) << "9.50 in the drawer cannot refund 10.00";
}

// Steps before any receipt is open get -111016. While one is open, a second open, deleting an
// article and a cash movement all get -111015. Paying with nothing sold, an unknown PLU 2 and
// quantity 0 each have their own codes. Setting KeyOTS_forbidden makes the percentage discount
// refused.
TEST_F(ReceiptsTest, RefusedReceiptSteps) {
    EXPECT_EQ(code(58, "1\t1.000\t1.00\t0\t0.00\t"), -111016) << "no receipt open";
    EXPECT_EQ(code(53, "0\t1.00\t"), -111016);
    EXPECT_EQ(code(56, ""), -111016);
    EXPECT_EQ(code(48, "1\t9\t1\t1\t"), -102002) << "wrong operator password";
    EXPECT_EQ(code(48, "31\t1\t1\t1\t"), -112201);
    EXPECT_EQ(code(48, "1\t1\t\t1\t"), -112203) << "no IOSA number";
    ASSERT_EQ(code(48, "1\t1\t1\t1\t"), 0);
    EXPECT_EQ(code(48, "1\t1\t1\t1\t"), -111015);
    EXPECT_EQ(code(107, "D\tA\t\t"), -111015) << "articles stay while a receipt is open";
    EXPECT_EQ(code(70, "0\t1.00\t"), -111015);
    EXPECT_EQ(code(53, "0\t1.00\t"), -111020) << "nothing sold";
    EXPECT_EQ(code(58, "2\t1.000\t1.00\t0\t0.00\t"), -111004);
    EXPECT_EQ(code(58, "1\t0\t1.00\t0\t0.00\t"), -112202);
    ASSERT_EQ(code(255, "KeyOTS_forbidden\t0\t1\t"), 0);
    EXPECT_EQ(code(58, "1\t1.000\t1.00\t2\t-5\t"), -111062) << "discount key forbidden";
}

// Field 1 is the drawer, field 2 the cash-in sum and field 3 the cash-out sum. 12.5 in gives
// 12.50/12.50/0.00, then 2.50 out gives 10.00/12.50/2.50. Taking out more than the drawer holds,
// direction 2, text and zero are each refused.
TEST_F(ReceiptsTest, CashInAndOutBookEachMovement) {
    EXPECT_EQ(run(70, "0\t12.5\t"), (Fields{"0", "12.50", "12.50", "0.00"}));
    EXPECT_EQ(run(70, "1\t2.50\t"), (Fields{"0", "10.00", "12.50", "2.50"}));
    EXPECT_EQ(code(70, "1\t1000.00\t"), -111017);
    EXPECT_EQ(code(70, "2\t1.00\t"), -112201);
    EXPECT_EQ(code(70, "0\tabc\t"), -112202);
    EXPECT_EQ(code(70, "0\t0\t"), -112202);
}

// Client amounts at the register's limit of 12 whole digits: every register
// that would overflow answers its overflow code and keeps its value.
TEST_F(ReceiptsTest, RegistersThatWouldOverflowAnswerTheOverflowCodeAndKeepTheirValue) {
    // The largest amount with 12 whole digits; one cent more in any register overflows.
    const std::string max = "999999999999.99";
    ASSERT_EQ(code(48, "1\t1\t1\t1\t"), 0);
    // 999999999999.999 pieces, or 2 pieces at the maximum price, overflow the item amount and get
    // -111006.
    EXPECT_EQ(code(58, "1\t999999999999.999\t" + max + "\t0\t\t"), -111006);
    EXPECT_EQ(code(58, "1\t2.000\t" + max + "\t0\t\t"), -111006);
    EXPECT_EQ(code(58, "1\t1.000\t" + max + "\t1\t100\t"), -111006) << "surcharge past the limit";
    // A full discount on the maximum is accepted and leaves the receipt total at 0.00. The same
    // discount again is refused, so one maximum discount already fills the discounts.
    EXPECT_EQ(run(58, "1\t1.000\t" + max + "\t2\t100\t").at(2), "0.00");
    EXPECT_EQ(code(58, "1\t1.000\t" + max + "\t2\t100\t"), -111014) << "discounts past the limit";
    // With the receipt total at the maximum, even 0.001 × 10.00 = 0.01 more is refused.
    ASSERT_EQ(run(58, "1\t1.000\t" + max + "\t0\t\t").at(2), max);
    EXPECT_EQ(code(58, "1\t0.001\t10.00\t0\t\t"), -111014) << "receipt total";
    EXPECT_EQ(run(76, "").at(6), max);
    ASSERT_EQ(code(53, "0\t" + max + "\t"), 0);
    EXPECT_EQ(code(53, "0\t0.01\t"), -111014) << "paid";
    ASSERT_EQ(code(56, ""), 0);
    // The close moved the maximum into the drawer, so even 0.01 more cash-in overflows it.
    EXPECT_EQ(code(70, "0\t0.01\t"), -111013) << "cash in the drawer";

    // Emptying the drawer lets the next receipt get past the drawer checks, so it fails on article
    // 1's turnover instead.
    ASSERT_EQ(code(70, "1\t" + max + "\t"), 0);
    ASSERT_EQ(code(48, "1\t1\t1\t1\t"), 0);
    ASSERT_EQ(code(58, "1\t1.000\t0.01\t0\t\t"), 0);
    ASSERT_EQ(code(53, "0\t\t"), 0);
    // Snapshots before and after show that the refused close changed nothing: the receipt stays
    // open, and drawer, turnover, stock and next document number keep their values.
    const RegisterState before = reg_.snapshot();
    EXPECT_EQ(code(56, ""), -111011) << "the article's turnover";
    const RegisterState after = reg_.snapshot();
    EXPECT_TRUE(after.receipt.open);
    EXPECT_EQ(after.cashInDrawer, before.cashInDrawer);
    EXPECT_EQ(after.articles.at(1).turnover, before.articles.at(1).turnover);
    EXPECT_EQ(after.articles.at(1).stockQty, before.articles.at(1).stockQty);
    EXPECT_EQ(after.nextDocument, before.nextDocument);
}

// The sample journal's document 1 must contain a '^' somewhere and a line starting with 0x1D. A
// missing number gives -105000. Mode 3 prints document 2 and selects it, so mode 1 reads follow
// without a mode 0 first; mode 7 is refused.
TEST_F(ReceiptsTest, SampleJournalHasBoldCaretsAndColumnLines) {
    const auto lines = document(1);
    ASSERT_FALSE(lines.empty());
    bool caret = false, columns = false;
    for (const std::string& l : lines) {
        caret = caret || l.find('^') != std::string::npos;
        columns = columns || (!l.empty() && l[0] == '\x1D');
    }
    EXPECT_TRUE(caret);
    EXPECT_TRUE(columns);
    EXPECT_EQ(code(125, "0\t999\t"), -105000);
    EXPECT_EQ(code(125, "3\t2\t"), 0);
    EXPECT_EQ(run(125, "1\t").at(0), "0") << "printing selects the document";
    EXPECT_EQ(code(125, "7\t"), -112201);
}

// Command 124 takes a period as two full times and answers the first and last document numbers in
// fields 3 and 4. Over all of 2024 they span the sample journal from 1 to its size. An empty
// period gives -105000, and a time without its clock part gives -112201.
TEST_F(ReceiptsTest, JournalPeriodFindsFirstAndLastDocument) {
    const Fields all = run(124, "01-01-24 00:00:00\t31-12-24 23:59:59 DST\t");
    ASSERT_EQ(all.at(0), "0");
    const int first = std::stoi(all.at(3));
    const int last = std::stoi(all.at(4));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, static_cast<int>(reg_.snapshot().journal.size()));
    EXPECT_EQ(code(124, "01-01-20 00:00:00\t02-01-20 00:00:00\t"), -105000);
    EXPECT_EQ(code(124, "01-01-20\t02-01-20 00:00:00\t"), -112201);
    // A cash movement is a new document of today.
    ASSERT_EQ(code(70, "0\t5.00\t"), 0);
    // The only document of today is the new one, so first equals last, one past the old last.
    const Fields today = run(124, "05-07-24 00:00:00\t05-07-24 23:59:59\t");
    EXPECT_EQ(today.at(3), today.at(4));
    EXPECT_EQ(std::stoi(today.at(4)), last + 1);
}

// Room for the five sample documents and one more.
class SmallJournalTest : public RegisterTest {
protected:
    // The designated initializer sets only journalCapacity; the other members keep their defaults.
    SmallJournalTest() : RegisterTest(RegisterConfig{.journalCapacity = 6}) {}
};

// With 5 of 6 documents used, one cash-in fills the journal and sets bits 2 and 4 of status byte
// 2. After that, both a further cash movement and opening a receipt get -105010. The drawer holds
// only the accepted 500.
TEST_F(SmallJournalTest, FullJournalRefusesNewDocumentsAndShowsInTheStatus) {
    ASSERT_EQ(reg_.snapshot().journal.size(), 5u);
    EXPECT_FALSE(statusBit(2, 2)) << "EJ full";
    EXPECT_FALSE(statusBit(2, 4)) << "EJ nearly full";
    ASSERT_EQ(code(70, "0\t5.00\t"), 0);
    EXPECT_TRUE(statusBit(2, 2));
    EXPECT_TRUE(statusBit(2, 4));
    EXPECT_EQ(code(70, "0\t5.00\t"), -105010);
    EXPECT_EQ(code(48, "1\t1\t1\t1\t"), -105010) << "no receipt can be printed either";
    EXPECT_EQ(reg_.snapshot().journal.size(), 6u);
    EXPECT_EQ(reg_.snapshot().cashInDrawer, 500) << "the refused cash-in is not booked";
}

}  // namespace
}  // namespace tessel::sim::test
