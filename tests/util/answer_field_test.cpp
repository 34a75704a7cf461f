#include "util/answer_field.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

TEST(AnswerField, Table) {
    const struct {
        char16_t delimiter;
        int index;
        const char* text;
        const char* field;
    } cases[] = {
        {u'\t', 0, "0\t5\t", "0"},
        {u'\t', 1, "0\t5\t", "5"},
        {u'\t', 2, "0\t5\t", ""},  // exactly two delimiters: the empty rest
        {u'\t', 5, "0\t5\t", ""},
        {u'\t', 2, "0\t5\tend", "end"},
        {u'\t', 1, "\t\tx", ""},  // empty fields between delimiters count
        {u'\t', 2, "\t\tx", "x"},
        {u'\t', 0, "", ""},
        {u'\t', 3, "", ""},
        {u'\t', 0, "no tab here", "no tab here"},
        {u'\t', 1, "no tab here", ""},
        {u' ', 1, "12.05.2024 10:11:12", "10:11:12"},
        {u';', 2, "a;b;c;d", "c"},
        {u'\t', 255, "x", ""},
        // A delimiter outside ASCII, and Cyrillic text around an ASCII one.
        {u'\u00A6', 1, "a\u00A6\u0416\u00A6b", "\u0416"},
        {u'\t', 1, "\u0416\t\u0430\u0431\t", "\u0430\u0431"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(get_AnswerField(c.delimiter, static_cast<std::uint8_t>(c.index), c.text), c.field)
            << "index " << c.index << " of \"" << c.text << "\"";
    }
}

}  // namespace
}  // namespace tessel
