// Clients: command 140 texts and answers, the buyer number check and the
// client file.
#include <gtest/gtest.h>

#include "records/client_command.h"
#include "records/client_csv.h"
#include "records/client_transfer.h"

namespace tessel {
namespace {

// Each case pairs the text a builder makes with the exact tab-ended text the register must get;
// "D" takes a number and an optional second number, and "A" in place of a number means all.
TEST(ClientCommand, ParameterTexts) {
    ClientInfo c;
    c.ID = 42;
    c.Client = "Šećer Йод";
    c.BuyerTIN = "101234567";
    c.BuyerVAT = "20/1";
    const std::pair<std::string, std::string> cases[] = {
        {clientFirstText().text(), "F\t\t"},
        {clientNextText().text(), "N\t"},
        {clientReadText(100000).text(), "R\t100000\t"},
        {clientDeleteText(5).text(), "D\t5\t\t"},
        {clientDeleteRangeText(9, 3).text(), "D\t9\t3\t"},
        {clientDeleteAllText().text(), "D\tA\t\t"},
        // The name in device bytes widened through code page 1251, Й made J.
        {clientProgramText(c).text(), "P\t42\tЮeьer Jод\t101234567\t20/1\t"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

// Both readings turn Ю into Š, but only the one-client reading also turns Й into J, so a name read
// during a walk keeps its Й.
TEST(ClientCommand, OneClientCleansTheNameUpAndTheWalkDoesNot) {
    const std::string answer = "0\t7\tЙован Юa\t101\t201";
    const auto one = clientFromAnswer(answer, ClientNameReading::one);
    const auto walking = clientFromAnswer(answer, ClientNameReading::walking);
    ASSERT_TRUE(one && walking);
    EXPECT_EQ(*one, (ClientInfo{7, "Jован Ša", "101", "201"}));
    EXPECT_EQ(walking->Client, "Йован Ša");
    // An ID that is no number, 0 or 100001 is refused, and so is a 21-digit TIN.
    for (const char* bad : {"0\tx\tName\t1\t2", "0\t0\tName\t1\t2", "0\t100001\t\t\t",
                            "0\t1\t\t123456789012345678901\t"})
        EXPECT_FALSE(clientFromAnswer(bad, ClientNameReading::walking)) << bad;
    // When an answer is refused, the fault names the field by its label and carries the text that
    // failed, here the ID "x".
    const auto number = clientFromAnswer("0\tx\tName\t1\t2", ClientNameReading::one);
    ASSERT_FALSE(number);
    EXPECT_EQ(number.fault().parameter, clientFieldInfo(ClientField::ID).label);
    EXPECT_EQ(number.fault().text, "x");
}

// Only the first two characters decide the check, so "11" alone passes and "5" does not; in these
// cases every start the VAT check accepts, the TIN check accepts too, while 22, 23, 34 and 35 pass
// only as a TIN.
TEST(ClientCheck, BuyerNumberPrefixes) {
    struct Case {
        const char* number;
        bool tin, vat;
    };
    const Case cases[] = {
        {"10123456789", true, true}, {"35123", true, false},  {"12123", false, false},
        {"24123", false, false},     {"41123", false, false}, {"21123", true, true},
        {"33123", true, true},       {"22123", true, false},  {"34123", true, false},
        {"11", true, true},          {"20", true, true},      {"23", true, false},
        {"30", true, true},          {"40", true, true},      {"36", false, false},
        {"AB123", false, false},     {"1A23", false, false},  {"5", false, false},
        {"", false, false},          {" 10", false, false},   {"Ш10", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SDC_checkBuyer_TIN(c.number), c.tin) << '"' << c.number << '"';
        EXPECT_EQ(SDC_checkBuyer_VAT(c.number), c.vat) << '"' << c.number << '"';
    }
    // TIN "10" passes and VAT "22" does not, so the refusal names the VAT number and the client's
    // ID.
    const ClientInfo badVat{5, "", "10", "22"};
    const auto refusal = buyerRefusal(badVat, 3);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(rowRefusalText(*refusal, "client"), "VAT number format for ID \"5\" is incorrect");
    // Here both numbers are bad, yet the TIN is named, so the TIN is checked first.
    EXPECT_EQ(rowRefusalText(*buyerRefusal({6, "", "12", "22"}, 1), "client"),
              "TIN number format for ID \"6\" is incorrect");
    EXPECT_FALSE(buyerRefusal({7, "", "40", "40"}, 1));
}

// The rows test quoting, with semicolons and quotes in a name and a semicolon in a VAT number, and
// the edges of the range, with ID 100000 and an empty name.
TEST(ClientCsv, ExportedClientsComeBackWhole) {
    const std::vector<ClientInfo> rows{
        {1, "Đorđe; \"Čolić\" d.o.o.", "101234567", "RS 21"},
        {100000, "", "0", "0"},
        {17, "Йогурт, Ћуприја", "35", "33;x"},
    };
    const std::string file = clientsCsv(rows);
    EXPECT_TRUE(
        file.starts_with("\xEF\xBB\xBF\"Number\";\"Client\";\"Buyer TIN\";\"Buyer VAT\";\r\n"));
    const ClientImport back = importClients(file);
    EXPECT_TRUE(back.problems.empty());
    // The import takes one blank out of a VAT number, as older files need.
    std::vector<ClientInfo> expected = rows;
    expected[0].BuyerVAT = "RS21";
    EXPECT_EQ(back.rows, expected);
}

TEST(ClientCsv, OlderFilesAreCleanedAndEveryBadValueIsNamed) {
    const ClientImport read = importClients(
        "Number;Client;Buyer TIN;Buyer VAT\r\n"
        "\"1\";\"Kupac 1\";\"10 12\";;\r\n"
        "   \r\n"
        "0;Kupac;10;10;\n"
        "3;" +
        std::string(61, 'x') +
        ";10;10\n"
        "4;Ok\n");
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[0], (ClientInfo{1, "Kupac 1", "1012", "0"}));
    EXPECT_EQ(read.rows[1], (ClientInfo{4, "Ok", "0", "0"}));
    ASSERT_EQ(read.problems.size(), 2u);
    EXPECT_EQ(problemText(read.problems[0]),
              "Line 4, column \"Number\": must lie between 1 and 100000");
    EXPECT_EQ(problemText(read.problems[1]),
              "Line 5, column \"Client\": longer than 60 characters");
}

TEST(ClientCsv, TextIsUtf8WithOrWithoutAMarkElseCodePage1250) {
    struct Case {
        std::string file;
        const char* name;
    };
    // The first two files differ only in the leading UTF-8 mark, and both must read the same name.
    const Case cases[] = {
        {"h\r\n1;\xC5\xA0"
         "e\xC4\x87"
         "er;10;10\r\n",
         "Šećer"},
        {"\xEF\xBB\xBFh\r\n1;\xC5\xA0"
         "e\xC4\x87"
         "er;10;10\r\n",
         "Šećer"},
        // Š, č, ć, ž and đ in the Serbian Latin code page.
        {"h\r\n1;\x8A"
         "a\xE8i\xE6 \x9E\xF0;10;10\r\n",
         "Šačić žđ"},
    };
    for (const Case& c : cases) {
        const ClientImport read = importClients(c.file);
        ASSERT_EQ(read.rows.size(), 1u) << c.name;
        EXPECT_EQ(read.rows[0].Client, c.name);
    }
}

TEST(ClientCsv, TheTableTakesNoMoreThan100000Clients) {
    std::string file = "Number;Client;Buyer TIN;Buyer VAT\r\n";
    for (int i = 1; i <= 100001; ++i) file += std::to_string(i % 100000 + 1) + ";C;10;10\r\n";
    const ClientImport read = importClients(file);
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(problemText(read.problems[0]),
              "Line 100002, column \"Number\": more than 100000 rows");
}

}  // namespace
}  // namespace tessel
