// A record file is checked whole, the same way for the three tables and as
// a save checks its rows: what the register refuses, numbers given twice and
// a first line that is not the table's header.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/article_check.h"
#include "records/article_csv.h"
#include "records/client_csv.h"
#include "records/operator_csv.h"

namespace tessel {
namespace {

// Picks which of the three import functions reads the file.
enum class Table { articles, clients, operators };

// Each header ends in CRLF, as the data rows in the cases do; the first line is compared with this
// header.
constexpr char kArticleHeader[] =
    "PLU;Name;VAT;Stock group;PriceType;Price;Single Sale;Turnover;Sold Qty;Stock Qty;"
    "Barcode1;Barcode2;Barcode3;Barcode4\r\n";
constexpr char kClientHeader[] = "Number;Client;Buyer TIN;Buyer VAT\r\n";
// The operator header is used alone, with rows appended, in the cases on duplicate operators.
constexpr char kOperatorHeader[] =
    "Operator;Name;Password;Access Xreport mode;Access Z report mode;Access programming;"
    "Access EJ\r\n";

// The import result reduced to the message texts and the count of rows accepted, so one case table
// can compare all three record types.
struct Found {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
    std::size_t rows = 0;
};

// Turns each problem and warning into its display text with `problemText`, keeping their order,
// and counts the rows accepted.
template <class Record>
Found found(const RecordImport<Record>& read) {
    Found f;
    for (const CsvProblem& p : read.problems) f.problems.push_back(problemText(p));
    for (const CsvProblem& p : read.warnings) f.warnings.push_back(problemText(p));
    f.rows = read.rows.size();
    return f;
}

// `buyerCheck` reaches only the client import; the articles and operators ignore it.
Found read(Table table, const std::string& file, CsvHeader header, bool buyerCheck) {
    // The header mode comes from the case; the second option stays empty for every case.
    const CsvReadOptions options{header, std::nullopt};
    switch (table) {
        case Table::articles:
            return found(importArticles(file, options));
        case Table::clients:
            return found(importClients(file, options, buyerCheck));
        case Table::operators:
            return found(importOperators(file, options));
    }
    // Reached only for a value outside the enum; it keeps every control path returning a result.
    return {};
}

TEST(RecordFile, EveryProblemTheRegisterWouldMeetIsFoundBeforeAnythingIsSent) {
    using enum Table;
    using enum CsvHeader;
    // The trailing fields have defaults, so a case that expects no warnings, no rows or no buyer
    // check can leave them out.
    struct Case {
        const char* what;
        Table table;
        std::string file;
        CsvHeader header;
        std::vector<std::string> problems;
        std::vector<std::string> warnings = {};
        std::size_t rows = 0;
        bool buyerCheck = false;
    };
    // The article header, prefixed to most article cases.
    const std::string a = kArticleHeader;
    const Case cases[] = {
        {"a good article file",
         articles,
         a + "1;Hleb;1;1;0;12.50\r\n2;Mleko;2;1;0;99\r\n",
         required,
         {},
         {},
         2},
        {"a negative price",
         articles,
         a + "1;Hleb;1;1;0;12.50\r\n2;Mleko;1;1;0;-1.00\r\n",
         required,
         {"Line 3, column \"Price\": must not be negative"},
         {},
         1},
        {"a negative stock quantity is the register's own business",
         articles,
         a + "1;Hleb;1;1;0;1;0;0;0;-3\r\n",
         required,
         {},
         {},
         1},
        {"an amount longer than the register takes",
         articles,
         a + "1;Hleb;1;1;0;1000000000000\r\n2;Sok;1;1;0;999999999999.99\r\n",
         required,
         {"Line 2, column \"Price\": more than 12 digits before the decimal point"},
         {},
         1},
        {"not an article file",
         articles,
         "hello;world\r\n1;2\r\n",
         required,
         {"Line 1, column \"PLU\": the first line is not the header \"PLU;Name;VAT;Stock group;"
          "PriceType;Price;Single Sale;Turnover;Sold Qty;Stock Qty;Barcode1;Barcode2;Barcode3;"
          "Barcode4\""},
         {},
         1},
        {"the window skips the first line whatever it holds",
         articles,
         "hello;world\r\n1;2\r\n",
         skipped,
         {},
         {},
         1},
        {"a header in another case and with blanks is the header",
         clients,
         "\"number\"; CLIENT ;Buyer tin;BUYER VAT\r\n1;A;10;10\r\n",
         required,
         {},
         {},
         1},
        {"columns missing from the header",
         clients,
         "Number;Client;Buyer TIN\r\n1;A;10;10\r\n",
         required,
         {"Line 1, column \"Buyer VAT\": missing from the header"},
         {},
         1},
        {"columns out of order",
         operators,
         "Name;Operator;Password;Access Xreport mode;Access Z report mode;Access programming;"
         "Access EJ\r\n",
         required,
         {"Line 1, column \"Operator\": not column 1 of the header",
          "Line 1, column \"Name\": not column 2 of the header"}},
        {"a file without a header", articles, "1;Hleb;1\r\n2;Mleko;2\r\n", absent, {}, {}, 2},
        {"an empty file has no header",
         operators,
         "",
         required,
         {"Line 1, column \"Operator\": the first line is not the header \"Operator;Name;Password;"
          "Access Xreport mode;Access Z report mode;Access programming;Access EJ\""}},
        {"a PLU given twice names both lines",
         articles,
         a + "5;Hleb;1\r\n6;Sok;1\r\n5;Mleko;1\r\n",
         required,
         {"Line 4, column \"PLU\": 5 is also on line 2"},
         {},
         2},
        {"a client given twice",
         clients,
         std::string(kClientHeader) + "7;A;10;10\r\n\r\n7;B;10;10\r\n",
         required,
         {"Line 4, column \"Number\": 7 is also on line 2"},
         {},
         1},
        {"an operator given twice",
         operators,
         std::string(kOperatorHeader) + "3;A\r\n3;B\r\n",
         required,
         {"Line 3, column \"Operator\": 3 is also on line 2"},
         {},
         1},
        {"a refused number is no duplicate",
         articles,
         a + "x;Hleb\r\n1;Sok\r\n",
         required,
         {"Line 2, column \"PLU\": not a whole number"},
         {},
         1},
        {"a barcode of anything but digits",
         articles,
         a + "1;Hleb;1;1;0;1;0;0;0;0;860;86A1\r\n",
         required,
         {"Line 2, column \"Barcode2\": only digits make a barcode"}},
        {"a VAT the register keeps as another group",
         articles,
         a + "1;Hleb;3\r\n2;Sok;8\r\n3;Voda;5\r\n",
         required,
         {},
         {"Line 2, column \"VAT\": VAT 3 is sent as tax group \"А\" and reads back as VAT 1",
          "Line 3, column \"VAT\": VAT 8 is sent as tax group \"А\" and reads back as VAT 1"},
         3},
        {"out of range",
         articles,
         a + "1;Hleb;9\r\n24001;Sok\r\n2;Voda;1;100\r\n",
         required,
         {"Line 2, column \"VAT\": must lie between 1 and 8",
          "Line 3, column \"PLU\": must lie between 1 and 24000",
          "Line 4, column \"Stock group\": must lie between 1 and 99"}},
        {"too long",
         clients,
         std::string(kClientHeader) + "1;A;101234567890123456789;10\r\n",
         required,
         {"Line 2, column \"Buyer TIN\": longer than 20 characters"}},
        {"the buyer check when it applies",
         clients,
         std::string(kClientHeader) + "1;A;10;10\r\n5;B;12;22\r\n",
         required,
         {"Line 3, column \"Buyer TIN\": TIN number format for ID \"5\" is incorrect",
          "Line 3, column \"Buyer VAT\": VAT number format for ID \"5\" is incorrect"},
         {},
         1,
         true},
        {"and not otherwise",
         clients,
         std::string(kClientHeader) + "1;A;10;10\r\n5;B;12;22\r\n",
         required,
         {},
         {},
         2},
    };
    // Every case goes through the same `read`, so the three tables are checked the same way.
    for (const Case& c : cases) {
        const Found f = read(c.table, c.file, c.header, c.buyerCheck);
        // The messages are compared as whole vectors, so both their order and their count must
        // match.
        EXPECT_EQ(f.problems, c.problems) << c.what;
        EXPECT_EQ(f.warnings, c.warnings) << c.what;
        // The row count shows which rows survive the problems; for example the refused header in
        // "not an article file" still keeps the row "1;2".
        EXPECT_EQ(f.rows, c.rows) << c.what;
    }
}

// The same check stops a save of rows that never were a file (the grid, a
// paste, a backup).
TEST(RecordFile, ASaveRefusesTheRowsAFileWouldHaveRefused) {
    // The three rows get PLUs 1 to 3 and otherwise default values, which the check takes.
    std::vector<Article> rows(3);
    for (int i = 0; i < 3; ++i) rows[i].PLU = i + 1;
    // The function returns nothing when every row is taken.
    EXPECT_FALSE(refusedArticleRows(rows));
    rows[2].Price = -1;
    const auto negative = refusedArticleRows(rows);
    ASSERT_TRUE(negative);
    // Rows are numbered from 1 and are named by the column given, here PLU, since grid rows have
    // no file line.
    EXPECT_EQ(rowRefusalText(*negative, "PLU"),
              "Row 3: PLU 3, column \"Price\": must not be negative");
    rows[2].Price = 1;
    // The price is restored so that only the duplicate remains; row 3 now repeats row 1's PLU.
    rows[2].PLU = 1;
    const auto twice = refusedArticleRows(rows);
    ASSERT_TRUE(twice);
    // A duplicate among rows is worded differently from the file case and names only the later
    // row.
    EXPECT_EQ(rowRefusalText(*twice, "PLU"), "Row 3: PLU 1 appears twice.");
}

}  // namespace
}  // namespace tessel
