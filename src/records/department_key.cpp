/*
 * Reads and writes a DepartmentKey's two fields as text, with the numbers checked by
 * integerFieldValue.
 */
#include "records/department_key.h"

#include "records/field_value.h"

namespace tessel {

const char* keyFieldLabel(KeyField field) {
    return field == KeyField::KeyID ? "Key" : "PLU";
}

std::string keyFieldText(const DepartmentKey& key, KeyField field) {
    if (field == KeyField::KeyID) return std::to_string(key.KeyID);
    return key.PLU ? std::to_string(*key.PLU) : std::string();
}

std::optional<FieldRefusal> setKeyField(DepartmentKey& key, KeyField field, std::string_view text) {
    if (field == KeyField::KeyID) return integerFieldValue(text, 1, kMaxDepartmentKeys, key.KeyID);
    // A text of only spaces and tabs, or an empty one, clears the PLU instead of being refused as
    // a number. "0" keeps a PLU of 0.
    if (text.find_first_not_of(" \t") == std::string_view::npos) {
        key.PLU.reset();
        return std::nullopt;
    }
    int plu = 0;
    // On a refusal, key.PLU keeps its old value; only the local plu could have changed.
    if (auto refusal = integerFieldValue(text, 0, kLastPlu, plu)) return refusal;
    key.PLU = plu;
    return std::nullopt;
}

}  // namespace tessel
