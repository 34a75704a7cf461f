// Every subcommand that writes refuses a value that would split a command or
// lose a letter, before the register sees anything.

#include <nlohmann/json.hpp>

#include "link/commands.h"
#include "program_test.h"

namespace tessel::cli::test {
namespace {

// Header rows that the CSV cases start with; each case appends a single data row after them,
// ending in CR LF like the header.
constexpr char kArticleHeader[] =
    "PLU;Name;VAT;Stock group;PriceType;Price;Single Sale;Turnover;Sold Qty;Stock Qty;"
    "Barcode1;Barcode2;Barcode3;Barcode4\r\n";
constexpr char kClientHeader[] = "\"Number\";\"Client\";\"Buyer TIN\";\"Buyer VAT\";\r\n";
constexpr char kOperatorHeader[] = "Operator;Name;Password\r\n";

class FieldBoundaryProgram : public OwnRegisterProgramTest {
protected:
    // Requests of the commands that change records; settings (command 255,
    // which a save may also read) are compared by value.
    std::size_t writesTaken() {
        std::size_t taken = 0;
        // The sum over these six command numbers stays the same across a refused run only if none
        // of them was sent. Command 255 is left out because a save may read settings, which is why
        // the test compares the parameters themselves at the end.
        for (const std::uint16_t command :
             {cmd::kArticles, cmd::kClients, cmd::kSerialNumber, cmd::kFiscalize,
              cmd::kOperatorPassword, cmd::kOpenSale})
            taken += simulator.registerState().commandsTaken(command);
        return taken;
    }
    std::string settingsFile(const std::string& id, const std::string& value) {
        // Writes a one-key JSON object, for example {"APN[0]":"Šabac"}, to settings.json and
        // answers what file() returns, which the case passes as the argument.
        return file("settings.json", nlohmann::json{{id, value}}.dump());
    }
};

TEST_F(FieldBoundaryProgram, NothingThatWouldSplitACommandOrLoseALetterIsSent) {
    // A file with a problem ends as the file checks end (1), any other entry
    // as a usage error (2).
    const struct {
        std::vector<std::string> arguments;
        const char* said;
        // Entries given on the command line rather than in a file keep this default of 2; the file
        // cases set 1.
        int status = 2;
    } cases[] = {
        {{"articles", "write",
          file("tab.csv", std::string(kArticleHeader) + "1;Mleko;1;1;0;1.00;0;0;0;0;ABC\tDEF\r\n")},
         "TAB",
         1},
        {{"articles", "write",
          file("cr.csv", std::string(kArticleHeader) + "1;\"Mle\rko\";1;1;0;1.00\r\n")},
         "CR",
         1},
        {{"articles", "write",
          file("letter.csv", std::string(kArticleHeader) + "1;Łosoś;1;1;0;1.00\r\n")},
         "\"Ł\"",
         1},
        {{"clients", "write",
          file("client.csv",
               std::string(kClientHeader) + "\"1\";\"Firma\tDOO\";\"101\";\"\";\r\n")},
         "TAB",
         1},
        {{"operators", "write",
          file("operator.csv", std::string(kOperatorHeader) + "\"2\";\"Ana\tB\";\"2\";\r\n")},
         "TAB",
         1},
        {{"params", "set", "EcrLogNumber=7\t8"}, "TAB"},
        {{"comms", "save", settingsFile("APN[0]", "Šabac")}, "\"Š\""},
        {{"call", "Set_OperName", "Value=Łukasz"}, "\"Ł\""},
        {{"call", "Set_OperName", "Value=Ana\tB"}, "TAB"},
        {{"serial", "set", "ŠĐ1234", "--confirm", "ŠĐ1234"}, "\"Š\""},
        {{"fiscalize", "--serial", "AB1234", "--pin", "12\t34", "--confirm", "AB1234"}, "TAB"},
        {{"test-receipt", "sale", "--iosa", "AB\r12"}, "CR"},
        {{"cmd", "107", "P[TAB]1[TAB]Łosoś[TAB]"}, "\"Ł\""},
    };
    // Snapshot and count are taken once, before all cases, so a write by any case also shows at
    // every later check.
    const sim::RegisterState before = state();
    const std::size_t taken = writesTaken();
    for (const auto& c : cases) {
        const RunResult run = tessel(c.arguments);
        EXPECT_EQ(run.exitStatus, c.status)
            << c.arguments[0] << ' ' << c.arguments[1] << ": " << run.err;
        // The message must name the offending character: TAB and CR by name, a letter the register
        // lacks in quotes.
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        // Checked after each case, not only at the end, so a failure points at the case that sent
        // something.
        EXPECT_EQ(writesTaken(), taken) << c.arguments[0] << ' ' << c.arguments[1];
    }
    const sim::RegisterState after = state();
    // Beyond the request count, the stored state must match the snapshot: settings by value,
    // articles and clients by count, and the serial number.
    EXPECT_EQ(after.parameters, before.parameters);
    EXPECT_EQ(after.articles.size(), before.articles.size());
    EXPECT_EQ(after.clients.size(), before.clients.size());
    EXPECT_EQ(after.serialNumber, before.serialNumber);
}

TEST_F(FieldBoundaryProgram, SerbianLatinNamesGoOutInTheRegistersLetters) {
    // Đ and đ are letters the register has, unlike Ł and Š above, so this write goes through.
    const RunResult set = tessel({"call", "Set_OperName", "Value=Đorđe"});
    ASSERT_EQ(set.exitStatus, 0) << set.err;
    const RunResult read = tessel({"--json", "operators", "read"});
    ASSERT_EQ(read.exitStatus, 0) << read.err;
    // Reading back gives the same text, so the letters survive both the way out and the way back.
    EXPECT_EQ(nlohmann::json::parse(read.out).at("operators").at(0).at("Name"), "Đorđe");
}

}  // namespace
}  // namespace tessel::cli::test
