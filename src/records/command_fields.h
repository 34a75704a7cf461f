#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tessel {

// A command's parameter text: every value followed by a TAB, the last one too.
inline std::string commandFields(std::initializer_list<std::string_view> values) {
    std::string text;
    for (const std::string_view value : values) {
        text += value;
        text += '\t';
    }
    return text;
}

}  // namespace tessel
