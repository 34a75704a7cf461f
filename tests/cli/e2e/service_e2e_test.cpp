// tessel cash, corrections, diagnostic, restart and test-receipt against a
// register of their own: they move cash and print documents.

#include <nlohmann/json.hpp>

#include "errors/error_codes.h"
#include "program_test.h"

namespace tessel::cli::test {
namespace {

// stored gives the first value the simulator's snapshot holds for a parameter, and at throws if
// the name is absent.
class ServiceProgram : public OwnRegisterProgramTest {
protected:
    std::string stored(const char* name) { return state().parameters.at(name).at(0); }
};

TEST_F(ServiceProgram, CashInThenOutPrintsTheThreeSums) {
    const RunResult in = tessel({"cash", "in", "12.5"});
    ASSERT_EQ(in.exitStatus, 0) << in.err;
    // 12.5 is shown with two decimals. The cash-out of 0.29 below then leaves 12.21 in the safe,
    // while the input sum stays 12.50.
    EXPECT_EQ(in.out,
              "cash in safe: 12.50\nsum of input operations: 12.50\nsum of output operations: "
              "0.00\n");
    const RunResult out = tessel({"--json", "cash", "out", "0.29"});
    ASSERT_EQ(out.exitStatus, 0) << out.err;
    EXPECT_EQ(out.out,
              "{\"ok\": true, \"cashInSafe\": \"12.21\", \"cashIn\": \"12.50\", \"cashOut\": "
              "\"0.29\"}\n");
    // The register refuses more than the drawer holds.
    EXPECT_EQ(tessel({"cash", "out", "100"}).exitStatus, 1);
    // Zero, a negative amount, a non-number and one too large are each refused with exit 2, naming
    // the field.
    for (const char* amount : {"0", "-3", "ten", "1000000000"}) {
        const RunResult refused = tessel({"cash", "in", amount});
        EXPECT_EQ(refused.exitStatus, 2) << amount;
        EXPECT_NE(refused.err.find("Field \"Input cash:\""), std::string::npos) << refused.err;
    }
    // The input sum is kept in hundredths: 1250 is the one cash-in of 12.50, so none of the
    // refused amounts was added.
    EXPECT_EQ(state().cashInSum, 1250);
}

TEST_F(ServiceProgram, CorrectionsSetAndReadAsThePageShowsThem) {
    // Names match regardless of case: "keyots_value" sets KeyOTS_value.
    const RunResult set = tessel({"corrections", "set", "KeyNDB_forbidden=1", "keyots_value=0.29",
                                  "KeyNDB_value=12.345", "KeyOTS_percentage=10"});
    ASSERT_EQ(set.exitStatus, 0) << set.err;
    EXPECT_EQ(set.out, "saved (4 commands)\n");
    // Amounts are stored in hundredths. 0.29 becomes "29", and 12.345 becomes "1234" with the
    // extra digit dropped, so the read shows 12.34.
    EXPECT_EQ(stored("KeyOTS_value"), "29");
    EXPECT_EQ(stored("KeyNDB_value"), "1234");
    const RunResult read = tessel({"corrections", "read"});
    ASSERT_EQ(read.exitStatus, 0) << read.err;
    EXPECT_EQ(read.out,
              "KeyNDB_forbidden=1\nKeyOTS_forbidden=0\nKeyNDB_value=12.34\nKeyNDB_percentage=0\n"
              "KeyOTS_value=0.29\nKeyOTS_percentage=10\n");
    const RunResult json = tessel({"--json", "corrections", "read"});
    EXPECT_EQ(nlohmann::json::parse(json.out).at("corrections").at("KeyOTS_value"), "0.29");

    // A percentage of 100, a non-numeric flag, an unknown name and a negative amount each exit
    // with 2, print nothing, and leave the stored value as it was.
    for (const char* wrong :
         {"KeyNDB_percentage=100", "KeyOTS_forbidden=yes", "Color=1", "KeyOTS_value=-1"}) {
        const RunResult refused = tessel({"corrections", "set", wrong});
        EXPECT_EQ(refused.exitStatus, 2) << wrong;
        EXPECT_EQ(refused.out, "");
    }
    EXPECT_EQ(stored("KeyOTS_value"), "29");
}

TEST_F(ServiceProgram, ARefusedPercentageStopsTheSaveAndIsNamed) {
    // The register is made to refuse KeyNDB_percentage. The settings before it in the list are
    // saved (KeyNDB_value 5 becomes "500"), while KeyOTS_value, which comes after it, stays "0".
    simulator.faults().refuseParameter("KeyNDB_percentage", err::kElementNotFound);
    const RunResult set = tessel({"corrections", "set", "KeyNDB_forbidden=1", "KeyNDB_value=5",
                                  "KeyNDB_percentage=2.5", "KeyOTS_value=7"});
    EXPECT_EQ(set.exitStatus, 1);
    EXPECT_NE(set.err.find("(KeyNDB_percentage)"), std::string::npos) << set.err;
    EXPECT_EQ(stored("KeyNDB_forbidden"), "1");
    EXPECT_EQ(stored("KeyNDB_value"), "500");
    EXPECT_EQ(stored("KeyOTS_value"), "0");
}

TEST_F(ServiceProgram, DiagnosticAndRestart) {
    // The diagnostic report is printed as a document, so the next document number rises by one.
    const int documents = state().nextDocument;
    const RunResult diagnostic = tessel({"diagnostic"});
    ASSERT_EQ(diagnostic.exitStatus, 0) << diagnostic.err;
    EXPECT_EQ(diagnostic.out, "diagnostic report printed\n");
    EXPECT_EQ(state().nextDocument, documents + 1);
    const RunResult restart = tessel({"--json", "restart"});
    ASSERT_EQ(restart.exitStatus, 0) << restart.err;
    EXPECT_EQ(restart.out, "{\"ok\": true}\n");
}

TEST_F(ServiceProgram, TestReceiptsWithThePagesDefaults) {
    // Article 1 is priced 500 in hundredths, so the test receipts below have an article to sell.
    simulator.registerState().update([](sim::RegisterState& s) {
        sim::Article article;
        article.taxGroup = "A";
        article.price = 500;
        article.name = "Test item";
        s.articles[1] = article;
    });
    const RunResult sale = tessel({"test-receipt", "sale", "--percent", "-5"});
    ASSERT_EQ(sale.exitStatus, 0) << sale.err;
    EXPECT_EQ(sale.out, "sale receipt paid 0.95 (cash) and closed\n");
    // The cash sale of 0.95 leaves 95 hundredths in the drawer.
    EXPECT_EQ(state().cashInDrawer, 95);

    const RunResult card =
        tessel({"--json", "test-receipt", "sale", "--price", "2.50", "--payment", "card"});
    ASSERT_EQ(card.exitStatus, 0) << card.err;
    EXPECT_EQ(card.out, "{\"ok\": true, \"paid\": \"2.53\", \"payment\": \"card\"}\n");

    // A wrong password is refused by the register when the receipt is opened, so the exit is 1,
    // not 2.
    const RunResult wrongPassword = tessel({"test-receipt", "sale", "--password", "9"});
    EXPECT_EQ(wrongPassword.exitStatus, 1);
    EXPECT_NE(wrongPassword.err.find("Failed at opening the receipt."), std::string::npos)
        << wrongPassword.err;

    const int documents = state().nextDocument;
    // An empty receipt number is refused with exit 2 before anything prints, so the next document
    // number does not move.
    const RunResult noNumber = tessel({"test-receipt", "reclamation", "--receipt", ""});
    EXPECT_EQ(noNumber.exitStatus, 2);
    EXPECT_NE(noNumber.err.find("Enter Receipt number"), std::string::npos) << noNumber.err;
    EXPECT_EQ(state().nextDocument, documents);
}

}  // namespace
}  // namespace tessel::cli::test
