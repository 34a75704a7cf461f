/*
 * Describes the seven operator fields in one table and reads or writes an Operator's fields as
 * text through it. The table is indexed by the OperatorField value. The four rights are reached
 * through rightOf, which maps a right field to its bool member and any other field to nullptr.
 * Text conversion and stores switch on the field, and every Boolean field goes through that
 * pointer.
 */
#include "records/operator.h"

#include <array>

#include "records/field_value.h"

namespace tessel {

namespace {

using enum OperatorField;

// The entries must stay in enum order, because operatorFieldInfo indexes by the enum value. ID is
// limited to 1..kOperatorCount, and a text field gives its length as its maximum.
constexpr std::array<OperatorFieldInfo, kOperatorFieldCount> kFields{{
    {ID, "Operator", "Operator", FieldKind::Integer, 1, kOperatorCount},
    {Name, "Name", "Name", FieldKind::Text, 0, static_cast<int>(kOperatorNameLength)},
    {NewPass, "Password", "Password", FieldKind::Text, 0,
     static_cast<int>(kOperatorPasswordLength)},
    {XreportMode, "Access Xreport mode", "Access X report", FieldKind::Boolean},
    {ZreportMode, "Access Z report mode", "Access Z report", FieldKind::Boolean},
    {Programming, "Access programming", "Access to programming", FieldKind::Boolean},
    {EJ, "Access EJ", "Access to EJ", FieldKind::Boolean},
}};

// A template so one switch serves both a const and a mutable Operator; the return type follows
// op's constness through &op.f_EJ.
template <typename O>
auto rightOf(O& op, OperatorField field) -> decltype(&op.f_EJ) {
    switch (field) {
        case XreportMode:
            return &op.f_XreportMode;
        case ZreportMode:
            return &op.f_ZreportMode;
        case Programming:
            return &op.f_Programming;
        case EJ:
            return &op.f_EJ;
        default:
            return nullptr;
    }
}

}  // namespace

const OperatorFieldInfo& operatorFieldInfo(OperatorField field) {
    return kFields[static_cast<std::size_t>(field)];
}

bool* operatorRight(Operator& op, OperatorField field) {
    return rightOf(op, field);
}

const bool* operatorRight(const Operator& op, OperatorField field) {
    return rightOf(op, field);
}

std::string operatorFieldText(const Operator& op, OperatorField field) {
    switch (field) {
        case ID:
            return std::to_string(op.ID);
        case Name:
            return op.Name;
        case NewPass:
            return op.NewPass;
        default:
            // Only the four right fields fall through to here, so the pointer is not null.
            return *operatorRight(op, field) ? "1" : "0";
    }
}

std::optional<FieldRefusal> setOperatorField(Operator& op, OperatorField field,
                                             std::string_view text) {
    const OperatorFieldInfo& info = operatorFieldInfo(field);
    switch (field) {
        case ID:
            return integerFieldValue(text, info.minimum, info.maximum, op.ID);
        case Name:
            return textFieldValue(text, kOperatorNameLength, op.Name);
        case NewPass:
            return textFieldValue(text, kOperatorPasswordLength, op.NewPass);
        default:
            *operatorRight(op, field) = booleanFieldValue(text);
            return std::nullopt;
    }
}

}  // namespace tessel
