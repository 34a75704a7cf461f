/*
 * Describes the client's four fields in a table indexed by the ClientField value. Each field is
 * read or stored by mapping the text fields to members, with ID as the integer case. The buyer
 * checks read the first two characters as an integer and test it against inclusive ranges.
 */
#include "records/client.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "records/field_value.h"
#include "util/int_text.h"
#include "util/utf8.h"

namespace tessel {

namespace {

using enum ClientField;

// The entries must stay in ClientField order, because clientFieldInfo indexes by the enum's value.
// Text fields have a minimum of 0 and their length as the maximum.
constexpr std::array<ClientFieldInfo, kClientFieldCount> kFields{{
    {ID, "Number", FieldKind::Integer, kFirstClient, kLastClient},
    {Client, "Client", FieldKind::Text, 0, static_cast<int>(kClientNameLength)},
    {BuyerTIN, "Buyer TIN", FieldKind::Text, 0, static_cast<int>(kBuyerTinLength)},
    {BuyerVAT, "Buyer VAT", FieldKind::Text, 0, static_cast<int>(kBuyerVatLength)},
}};

// Serves both const and non-const clients by deducing the pointer type. It returns null for ID,
// and callers take that as the integer case.
template <typename C>
auto textOf(C& client, ClientField field) -> decltype(&client.Client) {
    switch (field) {
        case Client:
            return &client.Client;
        case BuyerTIN:
            return &client.BuyerTIN;
        case BuyerVAT:
            return &client.BuyerVAT;
        default:
            return nullptr;
    }
}

// A prefix is a pair of numbers: the first and the last it allows.
using Prefixes = std::initializer_list<std::pair<int, int>>;

// Only the first two characters are read, so "21..." gives 21. When no integer is read, the check
// fails.
bool hasPrefix(std::string_view number, Prefixes allowed) {
    const auto prefix = textToInt32(number.substr(0, codePointOffset(number, 2)));
    if (!prefix) return false;
    return std::any_of(allowed.begin(), allowed.end(), [&](const std::pair<int, int>& p) {
        return *prefix >= p.first && *prefix <= p.second;
    });
}

}  // namespace

const ClientFieldInfo& clientFieldInfo(ClientField field) {
    return kFields[static_cast<std::size_t>(field)];
}

// ID is given as decimal text.
std::string clientFieldText(const ClientInfo& client, ClientField field) {
    if (const std::string* text = textOf(client, field)) return *text;
    return std::to_string(client.ID);
}

std::optional<FieldRefusal> setClientField(ClientInfo& client, ClientField field,
                                           std::string_view text) {
    const ClientFieldInfo& info = clientFieldInfo(field);
    // A text is limited to the field's length, and ID to kFirstClient through kLastClient.
    if (std::string* value = textOf(client, field))
        return textFieldValue(text, static_cast<std::size_t>(info.maximum), *value);
    return integerFieldValue(text, info.minimum, info.maximum, client.ID);
}

// For example, a TIN starting "22" passes, while a VAT number starting "22" fails.
bool SDC_checkBuyer_TIN(std::string_view tin) {
    return hasPrefix(tin, {{10, 11}, {20, 23}, {30, 35}, {40, 40}});
}

bool SDC_checkBuyer_VAT(std::string_view vat) {
    return hasPrefix(vat, {{10, 11}, {20, 21}, {30, 33}, {40, 40}});
}

}  // namespace tessel
