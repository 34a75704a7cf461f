#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

// How a bracketed name in a typed parameter text was taken.
enum class SymbolNameUse {
    known,        // a line, tab, printer escape or control-character name
    sentAsTyped,  // not a name of the table: its text goes out without the brackets
    leftOut,      // a three-character name the table does not know: nothing goes out
};

struct SymbolName {
    std::string name;      // as typed, without the brackets
    std::size_t position;  // of its "[", in characters from 1
    SymbolNameUse use;
};

// The bracketed names of the text that TFDMisc::prepare_InputForSpecialSymbols
// does not know, in the order they occur.
std::vector<SymbolName> unknownSymbolNames(std::string_view text);

}  // namespace tessel
