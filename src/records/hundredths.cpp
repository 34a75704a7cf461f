/*
 * Parses typed decimal text into whole hundredths and formats hundredths back as text, using
 * integer arithmetic throughout. amountRefusal parses the text with the rule's rounding and
 * compares the result with the rule's limits to word a refusal. amountOf runs the same check,
 * throws its text if there is one, and parses again for the value.
 */
#include "records/hundredths.h"

#include <stdexcept>

#include "util/ini_file.h"
#include "util/message_text.h"

namespace tessel {

namespace {

// Enough for every register field, and far from the int64 limits.
constexpr std::size_t kMaxWholeDigits = 15;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<std::int64_t> parseHundredths(std::string_view text, TRounding rounding) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Empty text, a lone sign or a lone "." is not a number, while "5." and ".5" are.
    if (whole.empty() && decimals.empty()) return std::nullopt;
    for (const std::string_view part : {whole, decimals})
        for (const char c : part)
            if (!isDigit(c)) return std::nullopt;
    std::string_view significant = whole;
    while (!significant.empty() && significant.front() == '0') significant.remove_prefix(1);
    // Leading zeros are dropped before counting, so "0000000000000000001" is not taken as huge.
    // More than 15 whole digits saturate to plus or minus kHugeHundredths, which keeps value*100
    // far inside int64.
    if (significant.size() > kMaxWholeDigits) return negative ? -kHugeHundredths : kHugeHundredths;
    std::int64_t value = 0;
    for (const char c : significant) value = value * 10 + (c - '0');
    // Appends exactly two decimal digits, padding with 0: "3.5" gives 350 and "3" gives 300.
    for (std::size_t i = 0; i < 2; ++i)
        value = value * 10 + (i < decimals.size() ? decimals[i] - '0' : 0);
    // Only the third decimal decides: 12.345 gives 1234 and then 1235, while 12.3449 stays 1234.
    // The sign is applied afterwards, so negatives round away from zero too.
    if (rounding == TRounding::halfAway && decimals.size() > 2 && decimals[2] >= '5') ++value;
    return negative ? -value : value;
}

std::string hundredthsText(std::int64_t hundredths) {
    const bool negative = hundredths < 0;
    // Negating in unsigned arithmetic gives the magnitude even for the smallest int64.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(hundredths)
                                             : static_cast<std::uint64_t>(hundredths);
    std::string cents = std::to_string(magnitude % 100);
    // Pads the cents to two digits: 1205 gives "12.05".
    if (cents.size() < 2) cents.insert(0, 1, '0');
    return (negative ? "-" : "") + std::to_string(magnitude / 100) + "." + cents;
}

std::string shortestHundredthsText(std::int64_t hundredths) {
    std::string text = hundredthsText(hundredths);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::optional<std::string> amountRefusal(std::string_view text, const TAmountRule& rule) {
    const std::string caption = messageText(rule.caption.c_str());
    const std::string entry(text);
    const auto value = parseHundredths(text, rule.rounding);
    if (!value)
        return messageText(QT_TRANSLATE_NOOP("Records", "Field \"%1\": \"%2\" is not a number."),
                           {caption, entry});
    if (*value < rule.minimum) {
        // With a minimum of zero or below, the refusal reads "must not be negative"; a positive
        // minimum is quoted in hundredths form.
        if (rule.minimum <= 0)
            return messageText(
                QT_TRANSLATE_NOOP("Records", "Field \"%1\": \"%2\" must not be negative."),
                {caption, entry});
        return messageText(
            QT_TRANSLATE_NOOP("Records", "Field \"%1\": \"%2\" must be at least %3."),
            {caption, entry, hundredthsText(rule.minimum)});
    }
    if (*value > rule.maximum)
        return messageText(
            QT_TRANSLATE_NOOP("Records", "Field \"%1\": \"%2\" does not fit (at most %3)."),
            {caption, entry, hundredthsText(rule.maximum)});
    return std::nullopt;
}

std::int64_t amountOf(std::string_view text, const TAmountRule& rule) {
    if (const auto refusal = amountRefusal(text, rule)) throw std::invalid_argument(*refusal);
    return *parseHundredths(text, rule.rounding);
}

}  // namespace tessel
