/*
 * Checks a command description's parameters against their attributes and returns the first failing
 * error code. check_InputParameters and check_OutputParameters run firstFailure over the items,
 * calling checkInput or checkOutput on each. Those two pick an integer or real helper by
 * ValueType, then apply the string length checks and the list check. Real values go through
 * checkReal: decimalsOf counts the digits after the separator, parseDecimal reads the value with
 * the user's settings, and readLimit reads the limits. For inputs, limits and lengths apply
 * whether or not ParamType is set; for outputs, every check except the list check requires
 * ParamType.
 */
#include "device/command_checks.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "errors/error_codes.h"
#include "util/int_text.h"
#include "util/utf8.h"

namespace tessel {
namespace {

using Option = TCheckParamOption;
using Type = TParameterType;

// A leading "+" is skipped here because std::from_chars does not take it. The text fails when it
// is empty, has trailing characters or does not fit 64 bits: "+12" gives 12, while "12a" and "+"
// give nothing.
std::optional<std::int64_t> textToInt64(const std::string& text) {
    std::int64_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    const auto result = std::from_chars(first, last, value);
    if (first == last || result.ec != std::errc{} || result.ptr != last) return std::nullopt;
    return value;
}

// Digits after the separator: the first "." or, without one, the first ",".
std::optional<std::size_t> decimalsOf(const std::string& text) {
    // For "12.345", at is 2 and the size is 6, so 6 - 2 - 1 = 3 digits. "12." gives 0, and "12"
    // with no separator gives nothing.
    std::size_t at = text.find('.');
    if (at == std::string::npos) at = text.find(',');
    if (at == std::string::npos) return std::nullopt;
    return text.size() - at - 1;
}

// Limits are written by programs, with ".", whatever the user's settings.
std::optional<double> readLimit(const std::string& text, const TFormatSettings& settings) {
    // The user's settings are tried first, then the one-argument parseDecimal.
    if (auto value = parseDecimal(text, settings)) return value;
    return parseDecimal(text);
}

enum class RealCheck { passed, notReal, outOfLimit };

// A real number with `decimals` digits after its separator (any count when
// negative), then within the upper or the lower limit when one is given.
RealCheck checkReal(const std::string& value, int decimals, const std::string* limit, bool upper,
                    const TFormatSettings& settings) {
    // The digit count is checked before the value is parsed, so a currency "10.5" fails as notReal
    // without being read. A limit that cannot be read counts as outOfLimit. For example, "10.50"
    // with 2 decimals and upper limit "10.00" has 2 digits, and 10.5 > 10 gives outOfLimit.
    const auto digits = decimalsOf(value);
    if (decimals >= 0 && (!digits || *digits != static_cast<std::size_t>(decimals))) {
        return RealCheck::notReal;
    }
    const auto number = parseDecimal(value, settings);
    if (!number) return RealCheck::notReal;
    if (!limit) return RealCheck::passed;
    const auto bound = readLimit(*limit, settings);
    if (!bound || (upper ? *number > *bound : *number < *bound)) return RealCheck::outOfLimit;
    return RealCheck::passed;
}

// Integers and strings get -1, which checkReal takes as any count of decimals.
int decimalsFor(Type type) {
    switch (type) {
        case Type::ptRealForCurrency:
            return 2;
        case Type::ptRealForQuantity:
            return 3;
        case Type::ptRealForExchange:
            return 4;
        default:
            return -1;
    }
}

bool isReal(Type type) {
    return type == Type::ptRealForCurrency || type == Type::ptRealForQuantity ||
           type == Type::ptRealForExchange;
}

// The comparison is of exact text, so "1.0" does not match "1.00". An empty list refuses every
// value.
bool inList(const TIOItem& item) {
    const auto& list = item.Properties.EnumeratedValues;
    return std::find(list.begin(), list.end(), item.Value) != list.end();
}

// Length is measured with codePointCount, not by the string's byte size.
std::size_t lengthOf(const TIOItem& item) {
    return codePointCount(item.Value);
}

// Without ParamType, a value that cannot be read still fails as kInputNotInteger once a limit is
// set. The upper limit reads the value as 64-bit; the lower limit reads it with textToInt32. A
// limit text that cannot be read reports the matching limit code. For example, "150" with
// UpperLimit "100" gives kInputAboveIntegerLimit.
std::int32_t checkInputInteger(const TIOItem& item) {
    const TParamAttribute& p = item.Properties;
    const TCheckOptions o = p.CheckOptions;
    if (o.has(Option::ParamType) && !textToInt32(item.Value)) return err::kInputNotInteger;
    if (o.has(Option::UpperLimit)) {
        const auto value = textToInt64(item.Value);
        if (!value) return err::kInputNotInteger;
        const auto limit = textToInt64(p.UpperLimitValue);
        if (!limit || *value > *limit) return err::kInputAboveIntegerLimit;
    }
    if (o.has(Option::LowLimit)) {
        const auto value = textToInt32(item.Value);
        if (!value) return err::kInputNotInteger;
        const auto limit = textToInt64(p.LowLimitValue);
        if (!limit || *value < *limit) return err::kInputBelowIntegerLimit;
    }
    return err::kSuccess;
}

std::int32_t checkInputReal(const TIOItem& item, const TFormatSettings& settings) {
    const TParamAttribute& p = item.Properties;
    const TCheckOptions o = p.CheckOptions;
    const bool quantity = p.ValueType == Type::ptRealForQuantity;
    // A quantity passes the type check with any count of decimals; currency needs 2 and exchange
    // needs 4, so currency "12.5" gives kInputNotReal.
    if (o.has(Option::ParamType) && checkReal(item.Value, quantity ? -1 : decimalsFor(p.ValueType),
                                              nullptr, true, settings) != RealCheck::passed) {
        return err::kInputNotReal;
    }
    // A limited quantity always carries three decimals.
    const int decimals = decimalsFor(p.ValueType);
    // The upper limit is checked before the lower one, so a value outside both reports the upper
    // code.
    for (const bool upper : {true, false}) {
        if (!o.has(upper ? Option::UpperLimit : Option::LowLimit)) continue;
        const std::string& limit = upper ? p.UpperLimitValue : p.LowLimitValue;
        switch (checkReal(item.Value, decimals, &limit, upper, settings)) {
            case RealCheck::notReal:
                return err::kInputNotReal;
            case RealCheck::outOfLimit:
                // Only quantities get the quantity codes; exchange values report the currency
                // codes.
                if (quantity)
                    return upper ? err::kInputAboveQuantityLimit : err::kInputBelowQuantityLimit;
                return upper ? err::kInputAboveCurrencyLimit : err::kInputBelowCurrencyLimit;
            case RealCheck::passed:
                break;
        }
    }
    return err::kSuccess;
}

std::int32_t checkInput(const TIOItem& item, const TFormatSettings& settings) {
    const TParamAttribute& p = item.Properties;
    const TCheckOptions o = p.CheckOptions;
    // An empty value returns here, before any type, limit, length or list check.
    if (item.Value.empty()) return o.has(Option::Presence) ? err::kMissingInput : err::kSuccess;
    std::int32_t code = err::kSuccess;
    if (p.ValueType == Type::ptInteger) code = checkInputInteger(item);
    if (isReal(p.ValueType)) code = checkInputReal(item, settings);
    if (code != err::kSuccess) return code;
    if (p.ValueType == Type::ptString) {
        if (o.has(Option::MaxLength) && lengthOf(item) > p.MaxLengthValue) {
            return err::kInputTooLong;
        }
        if (o.has(Option::MinLength) && lengthOf(item) < p.MinLengthValue) {
            return err::kInputTooShort;
        }
    }
    // The list check applies to every value type, after the type-specific checks have passed.
    if (o.has(Option::EnumeratedList) && !inList(item)) return err::kInputNotInList;
    return err::kSuccess;
}

std::int32_t checkOutputInteger(const TIOItem& item) {
    const TParamAttribute& p = item.Properties;
    const TCheckOptions o = p.CheckOptions;
    const auto value = textToInt64(item.Value);
    // The value must pass both the 64-bit reader and textToInt32.
    if (!value || !textToInt32(item.Value)) return err::kOutputNotInteger;
    if (o.has(Option::UpperLimit)) {
        const auto limit = textToInt64(p.UpperLimitValue);
        if (!limit || *value > *limit) return err::kOutputAboveIntegerLimit;
    }
    if (o.has(Option::LowLimit)) {
        const auto limit = textToInt64(p.LowLimitValue);
        if (!limit || *value < *limit) return err::kOutputBelowIntegerLimit;
    }
    return err::kSuccess;
}

std::int32_t checkOutputReal(const TIOItem& item, const TFormatSettings& settings) {
    const TParamAttribute& p = item.Properties;
    const TCheckOptions o = p.CheckOptions;
    // Unlike inputs, an output quantity always needs exactly three decimals, even without limits.
    const int decimals = decimalsFor(p.ValueType);
    if (checkReal(item.Value, decimals, nullptr, true, settings) != RealCheck::passed) {
        return err::kOutputNotReal;
    }
    const bool currency = p.ValueType == Type::ptRealForCurrency;
    for (const bool upper : {true, false}) {
        if (!o.has(upper ? Option::UpperLimit : Option::LowLimit)) continue;
        const std::string& limit = upper ? p.UpperLimitValue : p.LowLimitValue;
        // Only outOfLimit can arrive here, because the value already passed the type check above.
        if (checkReal(item.Value, decimals, &limit, upper, settings) != RealCheck::passed) {
            // Here only currency gets the currency codes; exchange values report the quantity
            // codes.
            if (currency)
                return upper ? err::kOutputAboveCurrencyLimit : err::kOutputBelowCurrencyLimit;
            return upper ? err::kOutputAboveQuantityLimit : err::kOutputBelowQuantityLimit;
        }
    }
    return err::kSuccess;
}

std::int32_t checkOutput(const TIOItem& item, const TFormatSettings& settings) {
    const TParamAttribute& p = item.Properties;
    const TCheckOptions o = p.CheckOptions;
    if (item.Value.empty()) return o.has(Option::Presence) ? err::kMissingOutput : err::kSuccess;
    // Integer, real and length checks all run only when ParamType is set.
    if (o.has(Option::ParamType)) {
        std::int32_t code = err::kSuccess;
        if (p.ValueType == Type::ptInteger) code = checkOutputInteger(item);
        if (isReal(p.ValueType)) code = checkOutputReal(item, settings);
        if (p.ValueType == Type::ptString) {
            // The maximum is tested before the minimum; once it fails, the minimum is not looked
            // at.
            if (o.has(Option::MaxLength) && lengthOf(item) > p.MaxLengthValue) {
                code = err::kOutputTooLong;
            } else if (o.has(Option::MinLength) && lengthOf(item) < p.MinLengthValue) {
                code = err::kOutputTooShort;
            }
        }
        if (code != err::kSuccess) return code;
    }
    if (o.has(Option::EnumeratedList) && !inList(item)) return err::kOutputNotInList;
    return err::kSuccess;
}

template <typename Check>
std::int32_t firstFailure(const TIOParameters& params, Check check) {
    // Items are checked in wire order and the loop stops at the first non-zero code. An empty
    // collection passes.
    for (const TIOItem& item : params) {
        if (const std::int32_t code = check(item); code != err::kSuccess) return code;
    }
    return err::kSuccess;
}

}  // namespace

// An empty input list passes with 0.
std::int32_t check_InputParameters(const TIOParameters& params, const TFormatSettings& settings) {
    return firstFailure(params, [&](const TIOItem& item) { return checkInput(item, settings); });
}

std::int32_t check_OutputParameters(const TIOParameters& params, const TFormatSettings& settings) {
    if (params.empty()) return err::kFieldIndexOutOfRange;
    return firstFailure(params, [&](const TIOItem& item) { return checkOutput(item, settings); });
}

}  // namespace tessel
