// tessel articles against the TK-81 R simulator of the CTest fixture. The
// PLUs 21000..21010 belong to these tests.

#include <nlohmann/json.hpp>

#include "program_test.h"

namespace tessel::cli::test {
namespace {

// Header line of the article CSV, ending in \r\n. The tests put it first to build files that pass
// the header check.
constexpr char kHeader[] =
    "PLU;Name;VAT;Stock group;PriceType;Price;Single Sale;Turnover;Sold Qty;Stock Qty;"
    "Barcode1;Barcode2;Barcode3;Barcode4\r\n";

class ArticlesProgram : public ProgramTest {
protected:
    // Deleting PLUs 21000..21010 before each test gives every test an empty range, whatever
    // earlier tests left behind.
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(tessel({"articles", "delete", "--from", "21000", "--to", "21010"}).exitStatus, 0);
    }
};

TEST_F(ArticlesProgram, WriteReadDeleteRoundTrip) {
    // Row 21001 quotes its fields and has a semicolon and doubled quotes inside the name. Row
    // 21002 uses a decimal comma and non-ASCII letters. Row 21005 fills every column, and the
    // short rows leave the trailing columns out.
    const std::string articles =
        file("articles.csv",
             std::string(kHeader) +
                 "\"21001\";\"Sok; \"\"Jabuka\"\"\";\"2\";\"1\";\"0\";\"1.50\";\"0\";\r\n"
                 "21002;Šećer;1;1;0;2,5;1\r\n"
                 "21005;Hleb;5;3;1;99.90;0;0;0;4;8600000000017\r\n");
    const RunResult write = tessel({"articles", "write", articles});
    ASSERT_EQ(write.exitStatus, 0) << write.err;
    EXPECT_EQ(write.out, "saved 3 (3 commands)\n");

    const RunResult read =
        tessel({"articles", "read", "--from", "21000", "--to", "21006", "-o", "back.csv"});
    ASSERT_EQ(read.exitStatus, 0) << read.err;
    // The read takes 7 commands, one for each PLU from 21000 to 21006, although only 3 of them
    // exist.
    EXPECT_EQ(read.out, "read 3 (7 commands)\n");
    const std::string back = content("back.csv");
    // Reading back quotes every field and writes amounts with fixed decimals: two for price and
    // turnover, three for quantities, so 2,5 comes back as 2.50 and 4 as 4.000.
    EXPECT_NE(back.find("\"21001\";\"Sok; \"\"Jabuka\"\"\";\"2\";"), std::string::npos) << back;
    EXPECT_NE(back.find("\"21002\";\"Šećer\";\"1\";\"1\";\"0\";\"2.50\";\"1\";"),
              std::string::npos);
    EXPECT_NE(back.find("\"21005\";\"Hleb\";\"5\";\"3\";\"1\";\"99.90\";\"0\";\"0.00\";\"0.000\";"
                        "\"4.000\";\"8600000000017\";"),
              std::string::npos);
    EXPECT_EQ(tessel({"articles", "check", (folder / "back.csv").string()}).out,
              "encoding: utf-8\n3 articles, no problems\n");
    // On stdout the same bytes as in the file: its own line ends, no others.
    EXPECT_EQ(tessel({"articles", "read", "--from", "21000", "--to", "21006"}).out, back);

    const RunResult skipping =
        tessel({"--json", "articles", "read", "--from", "21000", "--to", "21006", "--skip-gaps"});
    ASSERT_EQ(skipping.exitStatus, 0) << skipping.err;
    const auto json = nlohmann::json::parse(skipping.out);
    EXPECT_EQ(json.at("read"), 3);
    // With --skip-gaps the read jumps past missing PLUs, so 4 commands cover a range that needs 7
    // without it.
    EXPECT_EQ(json.at("commands"), 4) << "F from 21000, 21002, 21003 and 21006";
    EXPECT_EQ(json.at("articles").size(), 3u);
    EXPECT_EQ(json.at("articles")[1].at("Name"), "Šećer");

    const RunResult range = tessel({"articles", "delete", "--from", "21001", "--to", "21002"});
    ASSERT_EQ(range.exitStatus, 0) << range.err;
    // PLU 21009 does not exist, so one of the two deletes succeeds. The register's error, with the
    // PLU, goes to stderr, and the exit status is 1.
    const RunResult some = tessel({"articles", "delete", "21005", "21009"});
    EXPECT_EQ(some.exitStatus, 1);
    EXPECT_EQ(some.out, "deleted 1 (2 commands)\n");
    EXPECT_NE(some.err.find("error -111004: "), std::string::npos) << some.err;
    EXPECT_NE(some.err.find("(PLU 21009)"), std::string::npos) << some.err;
    const RunResult none = tessel({"articles", "read", "--from", "21000", "--to", "21010"});
    EXPECT_EQ(none.exitStatus, 0) << none.err;
    // Without -o the CSV takes stdout, so the summary line goes to stderr. The range holds 11
    // PLUs, so 11 commands are sent.
    EXPECT_EQ(none.err, "read 0 (11 commands)\n");
}

TEST_F(ArticlesProgram, DryRunShowsOnlyWhatWouldChange) {
    ASSERT_EQ(tessel({"articles", "write",
                      file("now.csv", std::string(kHeader) + "21003;Mleko;1;1;0;1.00\r\n"
                                                             "21004;Jaja;2;1;0;3.00\r\n")})
                  .exitStatus,
              0);
    // Compared with what the register holds, wanted keeps 21003, raises the price of 21004 and
    // adds 21006.
    const std::string wanted = file("wanted.csv", std::string(kHeader) +
                                                      "21003;Mleko;1;1;0;1.00\r\n"
                                                      "21004;Jaja;2;1;0;3.50\r\n"
                                                      "21006;Sir;1;1;0;7\r\n");
    // With --dry-run only the differences are listed and nothing is written. The read below still
    // finds 2 articles and the old price.
    const RunResult dry = tessel({"articles", "write", wanted, "--dry-run"});
    ASSERT_EQ(dry.exitStatus, 0) << dry.err;
    EXPECT_EQ(dry.out,
              "changed PLU 21004: Price \"3.00\" -> \"3.50\"\n"
              "added PLU 21006\n"
              "unchanged: 1\n");
    const RunResult after = tessel({"articles", "read", "--from", "21003", "--to", "21006"});
    EXPECT_EQ(after.err, "read 2 (4 commands)\n") << "nothing was written";
    EXPECT_NE(after.out.find("\"3.00\""), std::string::npos);
}

TEST_F(ArticlesProgram, CheckListsEveryProblemAndWriteRefusesTheFile) {
    const std::string bad = file("bad.csv", std::string(kHeader) +
                                                "21001;Hleb;9;1;0;1\r\n"
                                                "21002;Mleko;1;1;0;1,234.50\r\n"
                                                "abc;Sok\r\n");
    const RunResult check = tessel({"articles", "check", bad});
    EXPECT_EQ(check.exitStatus, 1);
    EXPECT_EQ(check.out,
              "encoding: utf-8\n"
              "Line 2, column \"VAT\": must lie between 1 and 8\n"
              "Line 3, column \"Price\": not a number\n"
              "Line 4, column \"PLU\": not a whole number\n");
    const RunResult write = tessel({"articles", "write", bad});
    EXPECT_EQ(write.exitStatus, 1);
    // rfind from position 0 checks that stderr begins with the first problem.
    EXPECT_EQ(write.err.rfind("Line 2, column \"VAT\"", 0), 0u) << write.err;
    const RunResult read =
        tessel({"--json", "articles", "read", "--from", "21001", "--to", "21002"});
    EXPECT_EQ(nlohmann::json::parse(read.out).at("read"), 0) << "nothing of a bad file is written";

    // Exit status 2 marks usage errors: delete with no PLUs, --all together with a PLU, and a file
    // that does not exist.
    EXPECT_EQ(tessel({"articles", "delete"}).exitStatus, 2);
    EXPECT_EQ(tessel({"articles", "delete", "--all", "5"}).exitStatus, 2);
    EXPECT_EQ(tessel({"articles", "check", (folder / "missing.csv").string()}).exitStatus, 2);
}

// Nothing of a file goes to the register unless all of it would pass.
TEST_F(ArticlesProgram, AFileTheRegisterWouldRefuseAnywhereWritesNothing) {
    std::string lateBadRow = kHeader;
    for (int plu = 21000; plu < 21010; ++plu)
        lateBadRow += std::to_string(plu) + ";Hleb;1;1;0;1\r\n";
    lateBadRow += "21010;Mleko;1;1;0;-1.00\r\n";
    struct Case {
        const char* name;
        std::string content;
        std::string problem;
    };
    const Case cases[] = {
        {"late.csv", lateBadRow, "Line 12, column \"Price\": must not be negative"},
        {"hello.csv", "hello;world\r\n21003;2\r\n",
         "Line 1, column \"PLU\": the first line is not the header"},
        {"twice.csv", std::string(kHeader) + "21004;Hleb\r\n21005;Sok\r\n21004;Mleko\r\n",
         "Line 4, column \"PLU\": 21004 is also on line 2"},
        {"barcode.csv", std::string(kHeader) + "21006;Hleb;1;1;0;1;0;0;0;0;86O0\r\n",
         "Line 2, column \"Barcode1\": only digits make a barcode"},
    };
    for (const Case& c : cases) {
        // Each case must fail both check and write with the same problem, and a read over the
        // whole range must then find nothing.
        const std::string path = file(c.name, c.content);
        const RunResult check = tessel({"articles", "check", path});
        EXPECT_EQ(check.exitStatus, 1) << c.name;
        EXPECT_NE(check.out.find(c.problem), std::string::npos) << check.out;
        const RunResult write = tessel({"articles", "write", path});
        EXPECT_EQ(write.exitStatus, 1) << c.name;
        EXPECT_NE(write.err.find(c.problem), std::string::npos) << write.err;
        const RunResult read =
            tessel({"--json", "articles", "read", "--from", "21000", "--to", "21010"});
        EXPECT_EQ(nlohmann::json::parse(read.out).at("read"), 0) << c.name << " wrote something";
    }
}

TEST_F(ArticlesProgram, AFileWithoutAHeaderIsTakenOnlyWhenSaidSo) {
    // Without --no-header the first line is taken as the header, so this file is refused.
    const std::string bare = file("bare.csv", "21007;Jaja;2;1;0;3.00\r\n");
    EXPECT_EQ(tessel({"articles", "write", bare}).exitStatus, 1);
    const RunResult write = tessel({"articles", "write", "--no-header", bare});
    ASSERT_EQ(write.exitStatus, 0) << write.err;
    EXPECT_EQ(write.out, "saved 1 (1 commands)\n");
}

}  // namespace
}  // namespace tessel::cli::test
