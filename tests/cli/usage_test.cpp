/*
 * These tests cover two command-line helpers. closestName suggests a command for a mistyped word,
 * and splitBatchLine breaks one batch-file line into words the way a shell would. The cases show
 * that a single missing, swapped or extra letter still finds the name, while unrelated words, an
 * empty word and an empty list give "".
 */
#include "cli/usage.h"

#include <gtest/gtest.h>

#include "cli/batch_line.h"

namespace tessel::cli {
namespace {

TEST(CliUsage, ClosestCommandIsASlipOfTheFingersOrNothing) {
    const std::vector<std::string> commands{"batch", "ports",    "info",   "cmd",  "describe",
                                            "call",  "articles", "params", "comms"};
    const struct {
        const char* word;
        const char* expected;
    } cases[] = {
        {"inf", "info"},     {"ifno", "info"}, {"artcles", "articles"},
        {"param", "params"}, {"cmds", "cmd"},  {"descibe", "describe"},
        {"reboot", ""},      {"xyz", ""},      {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(closestName(c.word, commands), c.expected) << c.word;
    }
    EXPECT_EQ(closestName("read", {}), "");
}

TEST(CliBatchLine, WordsAsTheShellSplitsThem) {
    const struct {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"cmd 107 'R[TAB]5[TAB]'", {"cmd", "107", "R[TAB]5[TAB]"}},
        {"  articles   read --from 1\t--to 9\r", {"articles", "read", "--from", "1", "--to", "9"}},
        {R"(cmd 107 "a \"b\" \\ \t")", {"cmd", "107", R"(a "b" \ \t)"}},
        {R"(cmd 90 a\ b\'c)", {"cmd", "90", "a b'c"}},
        {"cmd 90 ''", {"cmd", "90", ""}},
        {"cmd 90 x'y z'\"w\"", {"cmd", "90", "xy zw"}},
        {"info # the model", {"info"}},
        {"cmd 90 a#b", {"cmd", "90", "a#b"}},
        {"# a comment", {}},
        {"   ", {}},
    };
    for (const auto& c : cases) {
        const BatchLineWords split = splitBatchLine(c.line);
        EXPECT_EQ(split.words, c.words) << c.line;
        EXPECT_EQ(split.error, "") << c.line;
    }
    // An unterminated quote or a trailing backslash gives an error message and no words at all,
    // never a partial split.
    for (const char* broken : {"cmd 90 'open", "cmd 90 \"open", "cmd 90 \\"}) {
        const BatchLineWords split = splitBatchLine(broken);
        EXPECT_FALSE(split.error.empty()) << broken;
        EXPECT_TRUE(split.words.empty()) << broken;
    }
}

}  // namespace
}  // namespace tessel::cli
