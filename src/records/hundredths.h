#pragma once

// Money amounts and percentages as the register keeps them: whole
// hundredths. Typed text is converted digit by digit, never through binary
// floating point, so "0.29" is 29 and not 28.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessel {

enum class TRounding {
    truncate,  // digits after the second decimal are dropped: 12.345 is 1234
    halfAway,  // rounded half away from zero: 12.345 is 1235
};

// A number with an optional sign, digits and "." decimals (blanks and tabs around it
// ignored; no exponent, no thousands separators), in hundredths. Nothing
// when the text is not such a number. Values too large for any register
// field come back as +-kHugeHundredths, so every limit refuses them.
inline constexpr std::int64_t kHugeHundredths = 100'000'000'000'000'000;
std::optional<std::int64_t> parseHundredths(std::string_view text, TRounding rounding);

// With exactly two decimals: 1250 is "12.50".
std::string hundredthsText(std::int64_t hundredths);
// The shortest decimal form: 250 is "2.5", 200 is "2", -500 is "-5".
std::string shortestHundredthsText(std::int64_t hundredths);

// What an entry may hold, in hundredths; the caption names it in refusals.
struct TAmountRule {
    std::string caption;
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    TRounding rounding = TRounding::truncate;
};

// "Field "CAPTION": why" when the text is not a number the rule allows.
std::optional<std::string> amountRefusal(std::string_view text, const TAmountRule& rule);
// The text's hundredths; throws std::invalid_argument with the refusal.
std::int64_t amountOf(std::string_view text, const TAmountRule& rule);

}  // namespace tessel
