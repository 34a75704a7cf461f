/*
 * A table view for record rows that selects whole rows, maps Ctrl+A, Insert and Ctrl+Delete to its
 * own actions, and can be locked. Locking commits any open editor and removes the edit triggers;
 * unlocking restores the triggers saved at construction.
 */
#include "app/pages/record_grid.h"

#include <QApplication>
#include <QKeyEvent>

namespace tessel {

// fEditTriggers keeps the view's starting triggers so setLocked can put them back.
TRecordGrid::TRecordGrid(QWidget* parent) : QTableView(parent), fEditTriggers(editTriggers()) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void TRecordGrid::setLocked(bool locked) {
    if (locked == fLocked) return;
    fLocked = locked;
    // An editor open at lock time is committed and closed first, so its value is in the row before
    // the locked work reads the rows.
    if (locked) postEdit();
    setEditTriggers(locked ? NoEditTriggers : fEditTriggers);
}

void TRecordGrid::postEdit() {
    if (!editing()) return;
    QWidget* editor = QApplication::focusWidget();
    // Only a focused widget inside the viewport is taken to be the cell editor; otherwise nothing
    // is committed.
    if (editor == nullptr || !viewport()->isAncestorOf(editor)) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TRecordGrid::selectAllRows() {
    const int count = model() == nullptr ? 0 : model()->rowCount();
    if (count == 0) return;
    clearSelection();
    selectAll();
    // NoUpdate makes the last row current without disturbing the selection just made.
    selectionModel()->setCurrentIndex(model()->index(count - 1, 0), QItemSelectionModel::NoUpdate);
}

void TRecordGrid::keyPressEvent(QKeyEvent* event) {
    // The keypad modifier is masked off so keypad keys count the same as the main keys.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_A && modifiers != Qt::NoModifier) {
        // Ctrl+A alone; Ctrl+Shift+A and the like select nothing.
        if (modifiers == Qt::ControlModifier) selectAllRows();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Insert && modifiers == Qt::NoModifier) {
        // While locked the key is still accepted, so it never reaches the base view.
        if (!fLocked) emit insertRequested();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete && modifiers == Qt::ControlModifier) {
        if (!fLocked) emit deleteRequested();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace tessel
