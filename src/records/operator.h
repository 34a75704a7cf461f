#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/article.h"

namespace tessel {

inline constexpr int kOperatorCount = 30;
inline constexpr std::size_t kOperatorNameLength = 30;
inline constexpr std::size_t kOperatorPasswordLength = 8;

// One operator of the register: number, name, password and four rights.
struct Operator {
    int ID = 1;
    std::string Name;
    // The password as last read from or written to the register; none when
    // it is not known (a row from a file), so a save reads it first.
    std::optional<std::string> OldPass;
    std::string NewPass;
    bool f_XreportMode = false;
    bool f_ZreportMode = false;
    bool f_Programming = false;
    bool f_EJ = false;

    bool operator==(const Operator&) const = default;
};

// The fields in the grid's and the file's column order.
enum class OperatorField { ID, Name, NewPass, XreportMode, ZreportMode, Programming, EJ };
inline constexpr int kOperatorFieldCount = 7;

struct OperatorFieldInfo {
    OperatorField field;
    const char* label;  // the display label, also the file header
    const char* title;  // the grid column's title
    FieldKind kind;
    int minimum = 0;  // integers: the limits; text: 0
    int maximum = 0;  // integers: the upper limit; text: the length
};

const OperatorFieldInfo& operatorFieldInfo(OperatorField field);

// The field as the files show it: numbers in decimal, rights as 1 or 0.
std::string operatorFieldText(const Operator& op, OperatorField field);

// Stores a text through the field's own conversion (see field_value.h); a
// value outside the field's limits is refused and the operator is left
// unchanged.
std::optional<FieldRefusal> setOperatorField(Operator& op, OperatorField field,
                                             std::string_view text);

// The right a Boolean field stands for; nullptr for the other fields.
bool* operatorRight(Operator& op, OperatorField field);
const bool* operatorRight(const Operator& op, OperatorField field);

}  // namespace tessel
