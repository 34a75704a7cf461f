#pragma once

#include <QAbstractTableModel>
#include <algorithm>
#include <iterator>
#include <vector>

namespace tessel {

// The rows of a record table behind a grid, in the order they were added;
// the subclass gives the columns.
template <typename Record>
class TRecordModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(fRows.size());
    }

    // Every cell is edited in place.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
    }

    const std::vector<Record>& rows() const { return fRows; }

    void setRows(std::vector<Record> rows) {
        beginResetModel();
        fRows = std::move(rows);
        endResetModel();
    }
    void append(Record record) {
        const int row = rowCount();
        beginInsertRows({}, row, row);
        fRows.push_back(std::move(record));
        endInsertRows();
    }
    void removeRow(int row) {
        beginRemoveRows({}, row, row);
        fRows.erase(fRows.begin() + row);
        endRemoveRows();
    }
    // A row changed outside the grid (a transfer's result).
    void replaceRow(int row, Record record) {
        fRows[static_cast<std::size_t>(row)] = std::move(record);
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    void clear() { setRows({}); }
    // Every row `drop` picks, in one reset when there is any.
    template <typename Drop>
    void removeRowsIf(Drop drop) {
        if (std::none_of(fRows.begin(), fRows.end(), drop)) return;
        std::vector<Record> kept;
        std::copy_if(fRows.begin(), fRows.end(), std::back_inserter(kept),
                     [&drop](const Record& r) { return !drop(r); });
        setRows(std::move(kept));
    }

protected:
    // An edit of a cell through `set`, which takes the row and gives false
    // when its field refuses the value.
    template <typename Set>
    bool editCell(const QModelIndex& index, int role, Set set) {
        if (!index.isValid() || role != Qt::EditRole || !set(rowAt(index))) return false;
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }
    Record& rowAt(const QModelIndex& index) { return fRows[static_cast<std::size_t>(index.row())]; }
    const Record& rowAt(const QModelIndex& index) const {
        return fRows[static_cast<std::size_t>(index.row())];
    }

private:
    std::vector<Record> fRows;
};

}  // namespace tessel
