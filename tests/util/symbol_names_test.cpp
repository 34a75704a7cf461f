/*
 * Tests how TFDMisc::prepare_InputForSpecialSymbols turns bracketed names, backslash escapes and
 * "[1B...]" escape commands into the bytes sent. It also covers how prepare_SpecialSymbol reads a
 * single name or escape, and how unknownSymbolNames reports bracketed names the table doesn't
 * know, with their position and how they go out. Several tables of input and expected output drive
 * the checks.
 */
#include <gtest/gtest.h>

#include "util/fd_misc.h"
#include "util/symbol_names.h"

namespace tessel {
namespace {

using namespace std::string_literals;

struct SymbolCase {
    std::string input;
    std::string expected;
};

TEST(PrepareInputForSpecialSymbols, Table) {
    // Names ignore case: [TAB], [\T] and [ht] all give a tab. In [1B...] commands, "[1B!08]" gives
    // ESC, '!' and the raw byte 0x08, while "[1BE01]" gives the digit text "E1". Some command
    // letters come out lower-case, such as U, A, D and M. Byte 0x88 comes out as U+20AC, its
    // character in code page 1251. "[ABC]" is left out, while "[hello]" is sent as typed.
    const SymbolCase cases[] = {
        {"A[TAB]B", "A\tB"},
        {"A\\tB", "A\tB"},
        {"A[\\T]B", "A\tB"},
        {"a[ht]b[lf]c[cr]d", "a\tb\nc\rd"},
        {"[new line]x[LINE BREAK]", "\r\nx\r\n"},
        {"\\N\\r", "\n\r"},
        {"[1B!08]", "\x1B!\x08"},
        {"[1b!08]", "\x1B!\x08"},
        {"[1BE01]",
         "\x1B"
         "E1"},
        {"[1B 0A]", "\x1B 10"},
        {"[1B3FF]",
         "\x1B"
         "3255"},
        {"[1BG00]", "\x1BG0"},
        {"[1BU02][1BB01]",
         "\x1Bu2\x1B"
         "B1"},
        {"[1BI00][1BI41]", "\x1BI0\x1BIA"},
        {"[1BA00][1BA02]",
         "\x1B"
         "a0\x1B"
         "a\x02"},
        {"[1BJ20][1BD03]",
         "\x1BJ \x1B"
         "d\x03"},
        {"[1B$0102][1B\\4142]", "\x1B$\x01\x02\x1B\\AB"},
        {"[1BM]", "\x1Bm"},
        {"[1B!00]", "\x1B!\0"s},
        {"[1B!88]", "\x1B!\u20AC"},
        // The prefix may stand anywhere; the digits are always at positions 4-5.
        {"[x1BE05]",
         "\x1B"
         "E224"},
        {"[\\0D]", "\r"},
        {"[\\1B]", "\x1B"},
        {"[\\20]", " "},
        {"[\\21][\\00]", ""},
        {"[ABC]", ""},
        {"[hello]", "hello"},
        {"[]", ""},
        {"x[a]y", "xay"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TFDMisc::prepare_InputForSpecialSymbols(c.input), c.expected)
            << "input: " << c.input;
    }
}

TEST(PrepareInputForSpecialSymbols, UnterminatedBracketCopiesTheRest) {
    // An unclosed bracket copies the rest as written, but backslash escapes after it are still
    // read, so "[y\tz" keeps its tab.
    EXPECT_EQ(TFDMisc::prepare_InputForSpecialSymbols("A[TAB"), "A[TAB");
    EXPECT_EQ(TFDMisc::prepare_InputForSpecialSymbols("[TAB]x[y\\tz"), "\tx[y\tz");
    EXPECT_EQ(TFDMisc::prepare_InputForSpecialSymbols("["), "[");
}

TEST(PrepareInputForSpecialSymbols, MissingDigitsEmitOnlyWhatIsThere) {
    // Only complete two-digit values are emitted; a single trailing digit is dropped, and "[\1]"
    // with one digit stays literally as "\1".
    const SymbolCase cases[] = {
        {"[1B!]", "\x1B!"},
        {"[1B!0]", "\x1B!"},
        {"[1BE]",
         "\x1B"
         "E"},
        {"[1B$01]", "\x1B$\x01"},
        {"[1B$010]", "\x1B$\x01"},
        {"[\\1]", "\\1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TFDMisc::prepare_InputForSpecialSymbols(c.input), c.expected)
            << "input: " << c.input;
    }
}

TEST(PrepareInputForSpecialSymbols, EscapeBytesNeverTurnIntoLineBreaks) {
    // ESC "\" followed by typed text, and a parameter byte 0x5C, stay as sent.
    EXPECT_EQ(TFDMisc::prepare_InputForSpecialSymbols("[1B\\]name"), "\x1B\\name");
    EXPECT_EQ(TFDMisc::prepare_InputForSpecialSymbols("[1B!5C]n"), "\x1B!\\n");
    // Typed text keeps its escapes, also across a name emitted as typed.
    EXPECT_EQ(TFDMisc::prepare_InputForSpecialSymbols("a\\[tx]"), "a\tx");
}

TEST(PrepareSpecialSymbol, NamesAndEscapes) {
    // Decimal codes like #13, names with or without brackets, and escapes of either case are read;
    // unknown text comes back unchanged.
    const SymbolCase cases[] = {
        {"#13", "\r"},          {"#10", "\n"},          {"#9", "\t"},    {"[line break]", "\r\n"},
        {"New Line", "\r\n"},   {"\\t", "\t"},          {"[\\n]", "\n"}, {"ht", "\t"},
        {"unknown", "unknown"}, {"a\\tb\\R", "a\tb\r"}, {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TFDMisc::prepare_SpecialSymbol(c.input), c.expected) << "input: " << c.input;
    }
}

// Names the table does not know are found where they stand, and said how
// they go out, so that a tool can warn before anything is lost.
TEST(UnknownSymbolNames, ListsWhatTheTableDoesNotKnow) {
    const auto unknown = unknownSymbolNames("[TAB][1B!08][\\1B]ш[Tab2]x[ABC][\\00][]");
    // [TAB], [1B!08] and [\1B] are known, and "Tab2" is not, despite the case-insensitive match on
    // TAB.
    ASSERT_EQ(unknown.size(), 4u);
    EXPECT_EQ(unknown[0].name, "Tab2");
    EXPECT_EQ(unknown[0].position, 19u);
    EXPECT_EQ(unknown[0].use, SymbolNameUse::sentAsTyped);
    EXPECT_EQ(unknown[1].name, "ABC");
    // As in the table above, [ABC] and [\00] are left out of the output; Tab2 and the empty name
    // are sent as typed.
    EXPECT_EQ(unknown[1].use, SymbolNameUse::leftOut);
    EXPECT_EQ(unknown[2].name, "\\00");
    EXPECT_EQ(unknown[2].use, SymbolNameUse::leftOut);
    EXPECT_EQ(unknown[3].name, "");
    EXPECT_EQ(unknown[3].use, SymbolNameUse::sentAsTyped);
    // Known names only, plus an unclosed bracket, give nothing to report.
    EXPECT_TRUE(unknownSymbolNames("R[TAB]5[TAB] [no closing").empty());
}

}  // namespace
}  // namespace tessel
