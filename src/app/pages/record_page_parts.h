#pragma once

#include <QPersistentModelIndex>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "app/pages/record_grid.h"
#include "records/record_transfer.h"

class QAbstractItemModel;
class QAction;
class QMenu;
class QProgressBar;
class QPushButton;
class QWidget;

namespace tessel {

class TFDMisc;
class TfmSelect;
class TOperationObserver;
class TShell;

// What the record pages (articles, clients) share around their grid and
// their transfers.

// Opens the transfer menu of a record page ("All", "From... To...",
// "Selected in grid") beside the button that asks for it. "Selected in grid"
// is there for saving and deleting only, enabled when rows are selected; a
// cell being edited is posted first for those two. An exception is shown
// under `label`.
void openTransferMenu(TShell& shell, const char* label, QMenu& menu, QAction& selected,
                      QPushButton& button, TRecordGrid& grid, bool reading);

// One menu choice of a record page as a long operation over `gauge`, the
// tree locked; an exception is shown under `label`.
void runTransfer(TShell& shell, QProgressBar* gauge, const char* label,
                 const std::function<void(TOperationObserver&)>& work);

// The menu's choice and the range dialog of a record page.
class TTransferChoice {
public:
    // Shows the range dialog: true for OK. Tests answer it instead.
    std::function<bool(TfmSelect&)> execSelect;

    // What the menu's choice does: 1 read, 2 save, 4 delete.
    enum TAction { paRead = 1, paSave = 2, paDelete = 4 };
    int PopActionItems = paRead;

protected:
    TTransferChoice();
    // The range dialog, created when missing; its edits keep their values
    // until it is discarded.
    TfmSelect& selectDialog(const TFDMisc& misc, QWidget* parent);
    void discardSelectDialog();
    // The dialog without its choice buttons; the range on OK.
    std::optional<std::pair<int, int>> chooseRange(const TFDMisc& misc, QWidget* parent);

private:
    TfmSelect* fSelect = nullptr;
};

// Calls `changed` after every change of the model's rows (the table hooks).
void onRowsChanged(QAbstractItemModel& model, QObject& context,
                   const std::function<void()>& changed);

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
