// Command 107 texts and answers, and the article file and clipboard formats.
#include <gtest/gtest.h>

#include "errors/error_codes.h"
#include "records/article_command.h"
#include "records/article_csv.h"
#include "records/csv.h"

namespace tessel {
namespace {

// Checks, case by case, how an article becomes a command 107 request text and comes back from the
// register's tab-separated answer. It also covers how each field is checked against its limits,
// and how the semicolon file and the tab-separated clipboard text are written and read. The one
// sample article is the source of both the program-text case and the plain file row, so changing
// it changes both expectations. A refused value is checked by its reason or by its line-and-column
// text, and a refused field must leave the article exactly as it was.
Article sampleArticle() {
    Article a;
    a.PLU = 7;
    a.VAT = 3;
    a.Name = "Šećer";
    a.Stock = 2;
    a.PriceType = 1;
    a.Price = 12.5;
    a.SingleSale = true;
    a.StockQty = 2;
    a.Barcode = {"8600000000017", "", "12", ""};
    return a;
}

TEST(ArticleCommand, ParameterTexts) {
    struct Case {
        std::string text, expected;
    };
    // Every text ends with a tab. A single delete keeps an empty upper-bound field ("D\t5\t\t"), a
    // range fills it, and delete-all puts "A" where the PLU goes. articleLastText takes no
    // argument and starts from 24000, the highest PLU the field limits accept.
    const Case cases[] = {
        {articleReadText(24000).text(), "R\t24000\t"},
        {articleDeleteText(5).text(), "D\t5\t\t"},
        {articleDeleteRangeText(3, 1).text(), "D\t3\t1\t"},
        {articleDeleteAllText().text(), "D\tA\t\t"},
        {articleFirstText(1).text(), "F\t1\t"},
        {articleLastText().text(), "L\t24000\t"},
        // VAT 3 has no letter of its own; 12.5 and 2 get their decimals; the
        // name goes out in device bytes widened through code page 1251.
        {articleProgramText(sampleArticle()).text(),
         "P\t7\tА\t2\t1\t12.50\t\t2.000\t1\t8600000000017\t\t12\t\tЮeьer\t"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(ArticleCommand, TaxGroupLettersBothWays) {
    // Groups 1, 3, 6, 7 and 8 all give the same letter "А", so the letter alone cannot bring back
    // 3, 6, 7 or 8.
    const std::pair<int, const char*> toLetter[] = {{1, "А"}, {2, "Г"}, {3, "А"}, {4, "Ђ"},
                                                    {5, "Е"}, {6, "А"}, {7, "А"}, {8, "А"}};
    for (const auto& [vat, letter] : toLetter) EXPECT_EQ(taxGroupLetter(vat), letter) << vat;
    // Reading a letter back, the Latin "A" and the Cyrillic "А" both give group 1. Text after a
    // known letter ("Еx") is ignored, and an unknown letter such as "Б" or "Z" falls back to group
    // 1.
    const std::pair<const char*, int> fromLetter[] = {
        {"A", 1}, {"А", 1}, {"Г", 2}, {"Ђ", 4}, {"Е", 5}, {"Еx", 5}, {"Б", 1}, {"Z", 1}, {"", 1}};
    for (const auto& [letter, vat] : fromLetter)
        EXPECT_EQ(vatOfTaxGroup(letter), vat) << '"' << letter << '"';
}

TEST(ArticleCommand, ReadAnswers) {
    // The answer's first field comes before the PLU and is not kept. The fields after it are PLU,
    // tax letter, stock group, price type, price, turnover, sold quantity, stock quantity, single
    // sale, four barcodes and the name, which arrives in device bytes.
    const auto read =
        articleFromAnswer("0\t12\tЕ\t3\t1\t12.50\t100.00\t2.500\t5.000\t1\t860\t\t\t4\tЮeьer");
    ASSERT_TRUE(read);
    Article expected;
    expected.PLU = 12;
    expected.VAT = 5;
    expected.Stock = 3;
    expected.PriceType = 1;
    expected.Price = 12.5;
    expected.Turnover = 100;
    expected.SoldQty = 2.5;
    expected.StockQty = 5;
    expected.SingleSale = true;
    expected.Barcode = {"860", "", "", "4"};
    expected.Name = "Šećer";
    EXPECT_EQ(*read, expected);

    // Only "1" is a single sale; a missing tax group is group 1.
    const auto plain = articleFromAnswer("0\t3\t\t1\t0\t1.00\t0.00\t0.000\t0.000\ttrue");
    // This answer stops after the single-sale field, so missing barcodes and name are accepted and
    // left at their defaults.
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->VAT, 1);
    EXPECT_FALSE(plain->SingleSale);

    // A field the article refuses is named, with the register's text.
    const auto price = articleFromAnswer("0\t12\tА\t3\t1\tabc");
    ASSERT_FALSE(price) << "a price that is no number";
    EXPECT_EQ(price.fault().code, err::kAnswerNotByProtocol);
    // The fault's parameter is the field's display label, so changing that label changes the
    // message a user sees.
    EXPECT_EQ(price.fault().parameter, articleFieldInfo(ArticleField::Price).label);
    EXPECT_EQ(price.fault().text, "abc");
    // The truncated answer alone does not fail, as the plain case shows; this one fails only
    // because stock group 0 is out of range.
    const auto stock = articleFromAnswer("0\t12\tА\t0\t1\t1.00");
    ASSERT_FALSE(stock) << "stock group 0";
    EXPECT_EQ(stock.fault().text, "0");
    // pluOfAnswer takes the field after the first; with no such field it gives no value.
    EXPECT_EQ(*pluOfAnswer("0\t24000\t"), 24000);
    EXPECT_FALSE(pluOfAnswer("0\t"));
}

TEST(ArticleField, LimitsRefuseAndLeaveTheValue) {
    using enum ArticleField;
    using Reason = FieldRefusal::Reason;
    struct Case {
        ArticleField field;
        const char* text;
        std::optional<Reason> refused;
    };
    // The " 8 " case passes, so blanks around a value are trimmed before it is parsed. A name may
    // have exactly 40 characters and not 41, and a price with a comma is not a number here.
    const Case cases[] = {
        {PLU, "24000", {}},
        {PLU, "0", Reason::OutOfRange},
        {PLU, "24001", Reason::OutOfRange},
        {PLU, "1.5", Reason::NotInteger},
        {VAT, " 8 ", {}},
        {VAT, "9", Reason::OutOfRange},
        {Stock, "99", {}},
        {PriceType, "2", Reason::OutOfRange},
        {Price, "12.34567", {}},
        {Price, "12,5", Reason::NotNumber},
        {Name, "1234567890123456789012345678901234567890", {}},
        {Name, "12345678901234567890123456789012345678901", Reason::TooLong},
        {Name, "\xC0", Reason::NotUtf8},
        {Barcode4, "12345678901234", Reason::TooLong},
    };
    for (const Case& c : cases) {
        Article a;
        // The copy taken before the call lets a refusal be checked against every field, not just
        // the one being set.
        const Article before = a;
        const auto refusal = setArticleField(a, c.field, c.text);
        // Both sides are optional reasons, so an accepted value must give no refusal, and a
        // refusal must carry the expected reason.
        EXPECT_EQ(refusal ? std::optional(refusal->reason) : std::nullopt, c.refused) << c.text;
        if (refusal) {
            EXPECT_EQ(a, before) << c.text;
        }
    }
    Article a;
    ASSERT_FALSE(setArticleField(a, Price, "12.34567"));
    // Setting keeps four decimals (12.34567 becomes 12.3457), while the text form rounds again to
    // two (12.35), so the stored and shown values differ.
    EXPECT_DOUBLE_EQ(a.Price, 12.3457) << "the currency keeps four decimals";
    EXPECT_EQ(articleFieldText(a, Price), "12.35");
}

// The header and a plain row, exactly as the other tool writes them.
constexpr char kPlainFile[] =
    "\xEF\xBB\xBF\"PLU\";\"Name\";\"VAT\";\"Stock group\";\"PriceType\";\"Price\";"
    "\"Single Sale\";\"Turnover\";\"Sold Qty\";\"Stock Qty\";\"Barcode1\";\"Barcode2\";"
    "\"Barcode3\";\"Barcode4\";\r\n"
    "\"7\";\"Šećer\";\"3\";\"2\";\"1\";\"12.50\";\"1\";\"0.00\";\"0.000\";\"2.000\";"
    "\"8600000000017\";\"\";\"12\";\"\";\r\n";

TEST(ArticleCsv, PlainRowsAreWrittenAsBeforeAndReadBack) {
    const Article a = sampleArticle();
    // Every value is quoted and followed by a semicolon, the last one included, and every line
    // ends in CRLF. The decimals follow the program text: 12.50 for the price, 2.000 for the stock
    // quantity.
    EXPECT_EQ(articlesCsv(std::span(&a, 1)), kPlainFile);
    // Equality with the sample after reading back shows that every written column, down to the
    // zero turnover, reads back to the same value.
    const ArticleImport back = importArticles(kPlainFile);
    EXPECT_TRUE(back.problems.empty());
    ASSERT_EQ(back.rows.size(), 1u);
    EXPECT_EQ(back.rows[0], a);
}

TEST(ArticleCsv, SemicolonsAndQuotesInValuesRoundTrip) {
    std::vector<Article> rows(3, sampleArticle());
    for (int i = 0; i < 3; ++i) rows[i].PLU = 7 + i;
    // The names put a quote or a semicolon where a plain split would go wrong: mid-value, alone,
    // and at the very end just after a semicolon.
    rows[0].Name = "Sok; \"Jabuka\" 1l";
    rows[1].Name = "\"";
    rows[2].Name = "kraj;\"";
    const std::string file = articlesCsv(rows);
    // A quote inside a quoted value is written doubled.
    EXPECT_NE(file.find("\"Sok; \"\"Jabuka\"\" 1l\";"), std::string::npos) << file;
    const ArticleImport back = importArticles(file);
    EXPECT_TRUE(back.problems.empty());
    EXPECT_EQ(back.rows, rows);
    // A quote at the end of the last value of a line (barcodes take digits only).
    EXPECT_EQ(splitCsvLine("\"7\";\"1\"\"\";").back(), "1\"");
}

TEST(ArticleCsv, FilesOfOtherWritersAndHands) {
    struct Case {
        const char* line;
        double price;
        bool singleSale;
        const char* name;
        const char* barcode1;
    };
    const Case cases[] = {
        // An older writer leaves a quote inside a value as it is.
        {"\"5\";\"Say \"hi\"\";\"1\";\"1\";\"0\";\"1.00\";\"0\";", 1, false, "Say \"hi\"", ""},
        {"\"5\";\"x\"\";\"1\";\"1\";\"0\";\"1.00\";\"0\";", 1, false, "x\"", ""},
        // Decimal comma; an empty single-sale column means a single sale.
        {"5;Hleb beli;2;1;0;12,50;;", 12.5, true, "Hleb beli", ""},
        // One blank in a barcode goes, a blank in a name stays.
        {"5;Mleko 1l;1;1;0;99.90;0;0;0;0;860 1234", 99.9, false, "Mleko 1l", "8601234"},
        // Missing columns take their defaults.
        {"5", 0, true, "", ""},
    };
    for (const Case& c : cases) {
        // A first line is added because the first line of a file is taken as a header and never
        // read as a row, whatever it holds.
        const ArticleImport read = importArticles(std::string("header\r\n") + c.line + "\r\n");
        // The message, and so problems[0], is evaluated only when the assertion fails, that is,
        // only when a problem exists.
        ASSERT_TRUE(read.problems.empty()) << c.line << ": " << problemText(read.problems[0]);
        ASSERT_EQ(read.rows.size(), 1u) << c.line;
        const Article& a = read.rows[0];
        EXPECT_EQ(a.PLU, 5);
        EXPECT_DOUBLE_EQ(a.Price, c.price) << c.line;
        EXPECT_EQ(a.SingleSale, c.singleSale) << c.line;
        EXPECT_EQ(a.Name, c.name) << c.line;
        EXPECT_EQ(a.Barcode[0], c.barcode1) << c.line;
    }
}

TEST(ArticleCsv, EveryRefusedValueIsReportedWithItsLineAndColumn) {
    const ArticleImport read = importArticles(
        "PLU;Name\n"
        "1;Hleb;1\n"
        "\n"
        "2;Mleko;9\n"
        "x;Sok;1;1;0;1,234.50\n"
        ";Voda\n");
    const std::vector<std::string> expected = {
        "Line 4, column \"VAT\": must lie between 1 and 8",
        "Line 5, column \"PLU\": not a whole number",
        "Line 5, column \"Price\": not a number",
        "Line 6, column \"PLU\": a value is required",
    };
    std::vector<std::string> shown;
    for (const CsvProblem& p : read.problems) shown.push_back(problemText(p));
    EXPECT_EQ(shown, expected);
    ASSERT_EQ(read.rows.size(), 1u) << "the blank line is skipped, refused lines give no row";
    EXPECT_EQ(read.rows[0].Name, "Hleb");
}

TEST(ArticlePaste, RowsUntilTheFirstLineThatIsNotOne) {
    struct Case {
        const char* text;
        std::vector<int> plus;
    };
    // The paste order is PLU, VAT, Name, Stock, Type, Price, which differs from the file. A header
    // line yields nothing, since "PLU" is not a number. Reading ends at the first line with fewer
    // than six columns or a refused value, so the valid third row after the short second one is
    // lost.
    const Case cases[] = {
        {"PLU\tVAT\tName\tStock\tType\tPrice\n1\t1\tHleb\t1\t0\t10\n", {}},
        {"1\t1\tHleb\t1\t0\t10\r\n2\t2\tMleko\t1\t0\t99.9\r\n", {1, 2}},
        {"1\t1\tHleb\t1\t0\t10\n2\t2\tMleko\t1\n3\t1\tSok\t1\t0\t5\n", {1}},
        {"1\t1\tHleb\t1\t0\t10\n2\t9\tMleko\t1\t0\t1\n", {1}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<int> plus;
        for (const Article& a : pastedArticles(c.text)) plus.push_back(a.PLU);
        EXPECT_EQ(plus, c.plus) << c.text;
    }
    // The seventh column is single sale, and " 1 " counts once trimmed. The ninth is the sold
    // quantity and the last four are barcodes, taken as given, letters included.
    const auto full = pastedArticles("4\t5\tČaj\t2\t1\t3.5\t 1 \t7\t1.5\t2\tA\tB\tC\tD");
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0].VAT, 5);
    EXPECT_EQ(full[0].Name, "Čaj");
    EXPECT_TRUE(full[0].SingleSale);
    EXPECT_DOUBLE_EQ(full[0].SoldQty, 1.5);
    EXPECT_EQ(full[0].Barcode, (std::array<std::string, 4>{"A", "B", "C", "D"}));
    const auto shortRow = pastedArticles("4\t5\tČaj\t2\t1\t3.5");
    ASSERT_EQ(shortRow.size(), 1u);
    EXPECT_FALSE(shortRow[0].SingleSale);
    // Without the later columns, each barcode becomes "0", not empty, and single sale is false.
    // The file import does the opposite: there a missing single-sale column means a single sale.
    EXPECT_EQ(shortRow[0].Barcode, (std::array<std::string, 4>{"0", "0", "0", "0"}));
}

}  // namespace
}  // namespace tessel
