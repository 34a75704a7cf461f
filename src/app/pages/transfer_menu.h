#pragma once

#include <QPersistentModelIndex>
#include <vector>

#include "app/pages/record_grid.h"
#include "records/record_transfer.h"

class QAction;
class QMenu;
class QPushButton;

namespace tessel {

// Opens the transfer menu of a record page ("All", "From... To...",
// "Selected in grid") beside the button that asks for it. "Selected in grid"
// is there for saving and deleting only, enabled when rows are selected; a
// cell being edited is posted first for those two.
void openTransferMenu(QMenu& menu, QAction& selected, QPushButton& button, TRecordGrid& grid,
                      bool reading);

// The grid's selected rows, in the order they were selected.
std::vector<int> selectedGridRows(const TRecordGrid& grid);

// Deletes the grid's selected rows from the register with `run` (numbers ->
// transfer that calls back each deleted number) and from the grid as the
// register takes them; the current row stays current when it is left.
template <typename Model, typename Number, typename Run>
RecordTransfer deleteSelectedGridRows(Model& model, TRecordGrid& grid, Number number, Run run) {
    std::vector<QPersistentModelIndex> rows;
    std::vector<int> numbers;
    for (const int row : selectedGridRows(grid)) {
        rows.emplace_back(model.index(row, 0));
        numbers.push_back(number(model.rows()[static_cast<std::size_t>(row)]));
    }
    const QPersistentModelIndex current = grid.currentIndex();
    std::size_t next = 0;
    RecordTransfer t = run(numbers, [&](int) { model.removeRow(rows[next++].row()); });
    if (current.isValid()) grid.setCurrentIndex(current);
    return t;
}

}  // namespace tessel
