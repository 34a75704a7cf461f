/*
 * Converts grid and file text into record field values. Each function returns the FieldRefusal
 * that says why a text was refused, or nothing after writing `out`. Integers and Booleans are read
 * after cutting blanks and tabs at either end. Text is taken as given, blanks included.
 */
#include "records/field_value.h"

#include "util/int_text.h"
#include "util/utf8.h"

namespace tessel {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<FieldRefusal> integerFieldValue(std::string_view text, int minimum, int maximum,
                                              int& out) {
    using Reason = FieldRefusal::Reason;
    const auto number = textToInt32(trimmed(text));
    if (!number) return FieldRefusal{Reason::NotInteger};
    // A range refusal carries both limits: " 120 " with 0..99 gives OutOfRange with 0 and 99,
    // while a non-number carries no limits.
    if (*number < minimum || *number > maximum)
        return FieldRefusal{Reason::OutOfRange, minimum, maximum};
    out = *number;
    return std::nullopt;
}

std::optional<FieldRefusal> textFieldValue(std::string_view text, std::size_t maximum,
                                           std::string& out) {
    using Reason = FieldRefusal::Reason;
    if (firstInvalidUtf8(text)) return FieldRefusal{Reason::NotUtf8};
    // The count is in code points, not bytes, and a TooLong refusal carries 0 and the limit.
    if (codePointCount(text) > maximum)
        return FieldRefusal{Reason::TooLong, 0, static_cast<int>(maximum)};
    out = std::string(text);
    return std::nullopt;
}

bool booleanFieldValue(std::string_view text) {
    return trimmed(text) == "1";
}

}  // namespace tessel
