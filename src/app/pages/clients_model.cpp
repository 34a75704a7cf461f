/*
 * Fills the Clients grid columns from each ClientInfo through clientFieldText and writes edits
 * back through setClientField.
 */
#include "app/pages/clients_model.h"

namespace tessel {

int TClientsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kClientFieldCount;
}

QVariant TClientsModel::data(const QModelIndex& index, int role) const {
    // Only the display and edit roles carry text.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return QString::fromStdString(clientFieldText(rowAt(index), fieldOf(index.column())));
}

QVariant TClientsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return tr(clientFieldInfo(fieldOf(section)).label);
}

bool TClientsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    return editCell(index, role, [&](ClientInfo& client) {
        // editCell receives the negation of setClientField's result.
        return !setClientField(client, fieldOf(index.column()), value.toString().toStdString());
    });
}

}  // namespace tessel
