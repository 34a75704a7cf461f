#include "app/pages/clients_model.h"

namespace tessel {

int TClientsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kClientFieldCount;
}

QVariant TClientsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return QString::fromStdString(clientFieldText(rowAt(index), fieldOf(index.column())));
}

QVariant TClientsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return tr(clientFieldInfo(fieldOf(section)).label);
}

Qt::ItemFlags TClientsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool TClientsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    if (setClientField(rowAt(index), fieldOf(index.column()), value.toString().toStdString()))
        return false;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

}  // namespace tessel
