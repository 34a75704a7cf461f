#pragma once

// Why a register's answer could not be read: the engines report it as a
// value, never as an exception, so the window and the command line each
// show it in their own way.

#include <cstdint>
#include <string>

namespace tessel {

struct TAnswerFault {
    // An [OUTPUT] check of the error catalogue (-10521 "not an integer",
    // -10522 above the limit, ...) or -33028 for a text of no expected form.
    std::int32_t code = 0;
    std::string parameter;  // what was read: "KeyOTS_value", "DateTime", "Price"
    std::string text;       // the text the register sent
    // As the register tool's exception said it, which the window shows after
    // "Exception in method "LABEL":": "'x' is not a valid integer value".
    std::string message;

    bool operator==(const TAnswerFault&) const = default;
};

}  // namespace tessel
