#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tessel {

// The parameter text of a record command: every value, the last included,
// followed by a TAB.
inline std::string parameterText(std::initializer_list<std::string_view> values) {
    std::string text;
    for (const std::string_view value : values) {
        text += value;
        text += '\t';
    }
    return text;
}

}  // namespace tessel
