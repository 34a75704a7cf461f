#pragma once

#include <QTableView>

namespace tessel {

// The grid of a record table: whole rows selected, several with Ctrl and
// click; Ctrl+A alone selects every row and leaves the last one current;
// Insert asks for a new row and Ctrl+Delete for deleting the current one.
class TRecordGrid : public QTableView {
    Q_OBJECT
public:
    explicit TRecordGrid(QWidget* parent = nullptr);

    // A cell editor is open.
    bool editing() const { return state() == EditingState; }
    // The open cell editor's value goes into the row, as a post does.
    void postEdit();
    void selectAllRows();
    // While a transfer runs over the rows: no cell edits, no new or deleted rows.
    void setLocked(bool locked);

signals:
    void insertRequested();
    void deleteRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool fLocked = false;
    EditTriggers fEditTriggers;
};

}  // namespace tessel
