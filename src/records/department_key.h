#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/article.h"

namespace tessel {

// Keys the register's parameter table has room for; a model may have fewer.
inline constexpr int kMaxDepartmentKeys = 8;

// One department key and the article (PLU) it sells; no PLU until one is
// given.
struct DepartmentKey {
    int KeyID = 1;
    std::optional<int> PLU;

    bool operator==(const DepartmentKey&) const = default;
};

enum class KeyField { KeyID, PLU };
inline constexpr int kKeyFieldCount = 2;

// "Key" and "PLU".
const char* keyFieldLabel(KeyField field);
// The number, or an empty text for a key without a PLU.
std::string keyFieldText(const DepartmentKey& key, KeyField field);
// KeyID 1..kMaxDepartmentKeys, PLU 0..24000 (0: the key sells nothing); a
// blank PLU clears it.
std::optional<FieldRefusal> setKeyField(DepartmentKey& key, KeyField field, std::string_view text);

}  // namespace tessel
