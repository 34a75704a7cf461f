/*
 * Table models for the Operators and Keys grids. Each exposes one column per field of its record
 * and shows the field's text for the display and edit roles. Edits go through editCell with a
 * lambda that returns whether the change is taken. Operator rights are booleans, shown and edited
 * as the yes() and no() texts.
 */
#include "app/pages/operators_model.h"

namespace tessel {

namespace {

bool isEditRole(int role) {
    return role == Qt::DisplayRole || role == Qt::EditRole;
}

}  // namespace

int TOperatorsModel::columnCount(const QModelIndex& parent) const {
    // Child indexes get no columns, which keeps the model a flat table.
    return parent.isValid() ? 0 : kOperatorFieldCount;
}

QVariant TOperatorsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !isEditRole(role)) return {};
    const Operator& op = rowAt(index);
    const OperatorField field = fieldOf(index.column());
    // A field for which operatorRight gives a pointer is a right; every other field is shown
    // through its text.
    if (const bool* right = operatorRight(op, field)) return *right ? yes() : no();
    return QString::fromStdString(operatorFieldText(op, field));
}

QVariant TOperatorsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return tr(operatorFieldInfo(fieldOf(section)).title);
}

bool TOperatorsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    return editCell(index, role, [&](Operator& op) {
        const OperatorField field = fieldOf(index.column());
        const QString text = value.toString();
        if (bool* right = operatorRight(op, field)) {
            // Any text other than the two exact words is refused, and the right stays unchanged.
            if (text != yes() && text != no()) return false;
            *right = text == yes();
            return true;
        }
        // The negation turns a false result from setOperatorField into an accepted edit and a true
        // one into a refusal.
        return !setOperatorField(op, field, text.toStdString());
    });
}

int TKeysModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kKeyFieldCount;
}

QVariant TKeysModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !isEditRole(role)) return {};
    // Columns map to KeyField by number, so the column order is the enum's order.
    return QString::fromStdString(
        keyFieldText(rowAt(index), static_cast<KeyField>(index.column())));
}

QVariant TKeysModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return tr(keyFieldLabel(static_cast<KeyField>(section)));
}

bool TKeysModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    return editCell(index, role, [&](DepartmentKey& key) {
        // As with operators, a true result from setKeyField refuses the edit.
        return !setKeyField(key, static_cast<KeyField>(index.column()),
                            value.toString().toStdString());
    });
}

}  // namespace tessel
