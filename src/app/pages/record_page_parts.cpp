/*
 * Shared pieces around the record pages' transfers: opening the transfer menu, running a chosen
 * transfer as a page operation, keeping one range dialog across uses, wiring a model's row changes
 * to a callback, and listing the selected rows. Exceptions from the menu and from a transfer are
 * caught and shown under the caller's label.
 */
#include "app/pages/record_page_parts.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

#include "app/pages/page_operation.h"
#include "app/pages/select_dialog.h"
#include "app/pages/shell.h"

namespace tessel {

void openTransferMenu(TShell& shell, const char* label, QMenu& menu, QAction& selected,
                      QPushButton& button, TRecordGrid& grid, bool reading) {
    try {
        // The open cell is posted only for save and delete, so the edited value is part of the
        // rows they send.
        if (!reading) grid.postEdit();
        selected.setVisible(!reading);
        selected.setEnabled(!reading && !selectedGridRows(grid).empty());
        // The menu pops up at the button's top-right corner.
        menu.popup(button.mapToGlobal(QPoint(button.width(), 0)));
    } catch (const std::exception& e) {
        shell.showException(label, e.what());
    }
}

void runTransfer(TShell& shell, QProgressBar* gauge, const char* label,
                 const std::function<void(TOperationObserver&)>& work) {
    try {
        // The operation exists only while `work` runs and ends as the try block is left, also when
        // `work` throws.
        TPageOperation operation(shell, gauge, /*lockNavigation=*/true);
        work(operation);
    } catch (const std::exception& e) {
        shell.showException(label, e.what());
    }
}

TTransferChoice::TTransferChoice()
    : execSelect([](TfmSelect& dialog) { return dialog.exec() == QDialog::Accepted; }) {}

TfmSelect& TTransferChoice::selectDialog(const TFDMisc& misc, QWidget* parent) {
    // Created on first use and then kept, so `parent` only matters on that first call.
    if (fSelect == nullptr) fSelect = new TfmSelect(misc, parent);
    return *fSelect;
}

void TTransferChoice::discardSelectDialog() {
    // deleteLater frees the dialog once control returns to the event loop; the next selectDialog
    // call makes a new one.
    if (fSelect != nullptr) fSelect->deleteLater();
    fSelect = nullptr;
}

std::optional<std::pair<int, int>> TTransferChoice::chooseRange(const TFDMisc& misc,
                                                                QWidget* parent) {
    TfmSelect& dialog = selectDialog(misc, parent);
    dialog.showChoices(false);
    // Cancel gives nothing, and so does OK when either edit does not hold a number, through
    // range().
    if (!execSelect(dialog)) return std::nullopt;
    return dialog.range();
}

void onRowsChanged(QAbstractItemModel& model, QObject& context,
                   const std::function<void()>& changed) {
    // Every connection is tied to `context` and ends when it is destroyed.
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &context, changed);
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &context, changed);
    QObject::connect(&model, &QAbstractItemModel::modelReset, &context, changed);
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &context, changed);
}

std::vector<int> selectedGridRows(const TRecordGrid& grid) {
    std::vector<int> rows;
    // selectedRows() lists the rows whose cells are all selected, which the grid's whole-row
    // selection provides.
    for (const QModelIndex& index : grid.selectionModel()->selectedRows())
        rows.push_back(index.row());
    return rows;
}

}  // namespace tessel
