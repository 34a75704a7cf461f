#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "records/article.h"

namespace tessel {

inline constexpr int kFirstClient = 1;
inline constexpr int kLastClient = 100000;
// The client table holds no more rows than this.
inline constexpr std::size_t kClientRowLimit = 100000;
inline constexpr std::size_t kClientNameLength = 60;
inline constexpr std::size_t kBuyerTinLength = 20;
inline constexpr std::size_t kBuyerVatLength = 50;

// One buyer (client) of the register: its number, name, tax identification
// number and VAT number.
struct ClientInfo {
    int ID = 1;
    std::string Client;
    std::string BuyerTIN;
    std::string BuyerVAT;

    bool operator==(const ClientInfo&) const = default;
};

// The fields in the grid's and the file's column order.
enum class ClientField { ID, Client, BuyerTIN, BuyerVAT };
inline constexpr int kClientFieldCount = 4;

struct ClientFieldInfo {
    ClientField field;
    const char* label;  // the display label, also the file header
    FieldKind kind;
    int minimum = 0;  // the number: the limits; text: 0
    int maximum = 0;  // the number: the upper limit; text: the length
};

const ClientFieldInfo& clientFieldInfo(ClientField field);

// The field as the grid and the files show it.
std::string clientFieldText(const ClientInfo& client, ClientField field);

// Stores a text through the field's own conversion (see field_value.h); a
// value outside the field's limits is refused and the client is left
// unchanged.
std::optional<FieldRefusal> setClientField(ClientInfo& client, ClientField field,
                                           std::string_view text);

// The buyer check the register can ask for: the first two characters of the
// number, read as an integer, must be one of the allowed prefixes. A TIN
// takes 10, 11, 20 to 23, 30 to 35 and 40; a VAT number 10, 11, 20, 21,
// 30 to 33 and 40. Anything else, letters included, fails.
bool SDC_checkBuyer_TIN(std::string_view tin);
bool SDC_checkBuyer_VAT(std::string_view vat);

}  // namespace tessel
