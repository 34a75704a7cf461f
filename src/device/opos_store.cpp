/*
 * Stores OPOS properties in three lists chosen by the form of the value text: integers, Booleans
 * and texts. AddProperty tries a 32-bit integer first, then a Boolean word or number, and
 * otherwise keeps the text. addTo appends the item and fills in its common fields and its value.
 * Clear empties all three lists.
 */
#include "device/opos_store.h"

#include <optional>

#include "util/fixed_format.h"
#include "util/int_text.h"

namespace tessel {
namespace {

// Folds only ASCII A-Z, so "TRUE" matches "true". Texts of different length never match.
bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(text[i]) != lower(word[i])) return false;
    }
    return true;
}

std::optional<bool> readBoolean(const std::string& text) {
    if (equalsIgnoringCase(text, "true")) return true;
    if (equalsIgnoringCase(text, "false")) return false;
    // Because AddProperty tries textToInt32 first, only numbers it rejects reach this step. Any
    // non-zero value reads as true.
    if (const auto number = parseDecimal(text)) return *number != 0;
    return std::nullopt;
}

template <typename Item, typename Value>
bool addTo(TOPCollection<Item>& values, const Value& value, std::int32_t tDCode,
           const std::string& tName, const std::string& tVersion, TMayUseAfter tUseAfter,
           TRWType tMutability) {
    // The item is appended before the setters run and stays in the collection even if one returns
    // false.
    Item& item = values.Add();
    return item.set_Item(tDCode, tName, tVersion, tUseAfter, tMutability) &&
           item.set_ItemValue(value);
}

}  // namespace

bool TOPItem::set_Item(std::int32_t tDCode, const std::string& tName, const std::string& tVersion,
                       TMayUseAfter tUseAfter, TRWType tMutability) {
    try {
        dCode = tDCode;
        Name = tName;
        Version = tVersion;
        UseAfter = tUseAfter;
        Mutability = tMutability;
        return true;
    } catch (...) {
        return false;
    }
}

bool TROPOS::AddProperty(std::int32_t tDCode, const std::string& tName, const std::string& tValue,
                         const std::string& tVersion, TMayUseAfter tUseAfter, TRWType tMutability) {
    try {
        // The order decides the list: "1" becomes integer 1, not a Boolean. "False" goes to
        // bValues, and "abc" goes to sValues.
        if (const auto number = textToInt32(tValue)) {
            return addTo(fProps.iValues(), *number, tDCode, tName, tVersion, tUseAfter,
                         tMutability);
        }
        if (const auto flag = readBoolean(tValue)) {
            return addTo(fProps.bValues(), *flag, tDCode, tName, tVersion, tUseAfter, tMutability);
        }
        return addTo(fProps.sValues(), tValue, tDCode, tName, tVersion, tUseAfter, tMutability);
    } catch (...) {
        return false;
    }
}

void TROPOS::Clear() {
    fProps.iValues().Clear();
    fProps.bValues().Clear();
    fProps.sValues().Clear();
}

}  // namespace tessel
