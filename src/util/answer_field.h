#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tessel {

// Field `index` (from 0) of a delimited answer or record: the text after
// `index` delimiters up to the next one or the end. Index 0 is the text
// before the first delimiter; with exactly `index` delimiters it is the rest
// after the last one (empty when the text ends with one); with fewer, empty.
// The delimiter is one character (TAB for answers, a blank or ";" inside a
// value or record).
std::string get_AnswerField(char16_t delimiter, std::uint8_t index, std::string_view text);

}  // namespace tessel
