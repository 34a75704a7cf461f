// The record files' writer and tokenizer: a value holding a line break, ";"
// or quotes is one value of one record, for our reader and for any standard
// CSV reader; on a terminal the same values come out escaped.
#include <gtest/gtest.h>

#include <algorithm>

#include "records/csv.h"

namespace tessel {
namespace {

TEST(CsvWriter, AValueWithALineBreakIsQuotedAndReadBackAsOneRecord) {
    const std::string values[] = {
        "a\r\nb", "a\nb", "a\rb", "\r\n", "kraj\r\n", "\"x\"\r\n;\"y\"", "a\r\n\r\nb", "x;\n\"",
    };
    for (const std::string& value : values) {
        TCsvWriter writer;
        writer.addLine({"1", value, "after"});
        writer.addLine({"2", "next", ""});
        // RFC 4180 with ";": the quoted field carries the break as it is.
        std::string quoted;
        for (const char c : value) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        EXPECT_EQ(writer.text(),
                  "\xEF\xBB\xBF\"1\";\"" + quoted + "\";\"after\";\r\n\"2\";\"next\";\"\";\r\n");

        const std::vector<TCsvLine> lines = readCsv(writer.text());
        ASSERT_EQ(lines.size(), 2u) << value;
        EXPECT_EQ(lines[0].values, (std::vector<std::string>{"1", value, "after"}));
        EXPECT_EQ(lines[1].values, (std::vector<std::string>{"2", "next", ""}));
        // Problems are named by the line a text editor shows.
        const int breaks = static_cast<int>(std::count(value.begin(), value.end(), '\n'));
        EXPECT_EQ(lines[0].number, 1);
        EXPECT_EQ(lines[1].number, 2 + breaks) << value;
    }
}

TEST(CsvWriter, LinesOfOlderWritersAreStillReadOneByOne) {
    // A value ending in a quote that an older writer left undoubled opens a
    // quote no later line closes: its line is read as before, and so is the
    // rest of the file, a quoted line break in it included.
    const std::vector<TCsvLine> lines =
        readCsv("H\r\n\"5\";\"x\"\";\r\n\"6\";\"y\";\r\n\"7\";\"a\r\nb\";\r\n");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1].values, (std::vector<std::string>{"5", "x\""}));
    EXPECT_EQ(lines[2].values, (std::vector<std::string>{"6", "y"}));
    EXPECT_EQ(lines[3].values, (std::vector<std::string>{"7", "a"}));
    EXPECT_EQ(lines[4].number, 5);
    EXPECT_EQ(lines[4].values, (std::vector<std::string>{"b"}));

    // A quote that closes on no line before the end: nothing is joined.
    const std::vector<TCsvLine> open = readCsv("\"1\";\"abc\r\n\"2\";\"d\";");
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].values, (std::vector<std::string>{"1", "abc"}));
    EXPECT_EQ(open[1].values, (std::vector<std::string>{"2", "d"}));
}

TEST(CsvWriter, EscapedValuesCannotSteerATerminal) {
    TCsvWriter writer(TCsvValues::escaped);
    writer.addLine({"\x1b[2J\x07Sok", "a\r\nb", "\"q\"", "Šećer\\"});
    EXPECT_EQ(writer.text(),
              "\xEF\xBB\xBF\"\\x1b[2J\\x07Sok\";\"a\\r\\nb\";\"\"\"q\"\"\";\"Šećer\\\\\";\r\n");
}

}  // namespace
}  // namespace tessel
