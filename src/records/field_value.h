#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/article.h"

namespace tessel {

// The conversions of the record fields the grids and files share: blanks
// around numbers ignored, text as UTF-8 counted in characters, Booleans
// true exactly for "1". A refused value leaves `out` as it was.
std::optional<FieldRefusal> integerFieldValue(std::string_view text, int minimum, int maximum,
                                              int& out);
std::optional<FieldRefusal> textFieldValue(std::string_view text, std::size_t maximum,
                                           std::string& out);
bool booleanFieldValue(std::string_view text);

}  // namespace tessel
