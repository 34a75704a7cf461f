/*
 * Pops up a record page's transfer menu at the right edge of its button and lists the grid's
 * selected rows.
 */
#include "app/pages/transfer_menu.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>

namespace tessel {

void openTransferMenu(QMenu& menu, QAction& selected, QPushButton& button, TRecordGrid& grid,
                      bool reading) {
    // When saving or deleting, a cell edit still open is posted first, so its value is included.
    if (!reading) grid.postEdit();
    selected.setVisible(!reading);
    selected.setEnabled(!reading && !selectedGridRows(grid).empty());
    menu.popup(button.mapToGlobal(QPoint(button.width(), 0)));
}

std::vector<int> selectedGridRows(const TRecordGrid& grid) {
    std::vector<int> rows;
    for (const QModelIndex& index : grid.selectionModel()->selectedRows())
        rows.push_back(index.row());
    return rows;
}

}  // namespace tessel
