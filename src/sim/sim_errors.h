#pragma once

// Codes the register answers in field 0, from the maker's catalogue.

#include <cstddef>
#include <cstdint>

#include "errors/error_codes.h"

namespace tessel::sim::err {

// The codes by their catalogue names; what follows are the register's own
// code rules.
using namespace tessel::err;

// "Invalid syntax of parameter n." for a missing field, "Bad value of
// parameter n." for a refused one; n counts the fields of the parameter
// text from 1.
constexpr std::int32_t syntaxOfField(std::size_t index) {
    return kFirstSyntaxError - static_cast<std::int32_t>(index);
}
constexpr std::int32_t badField(std::size_t index) {
    return kFirstBadValue - static_cast<std::int32_t>(index);
}
constexpr bool isSyntaxError(std::int32_t code) {
    return code <= kFirstSyntaxError && code >= kLastSyntaxError;
}

}  // namespace tessel::sim::err
