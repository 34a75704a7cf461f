#pragma once

#include <QString>
#include <vector>

#include "app/pages/page.h"
#include "records/operator.h"

class QPushButton;

namespace tessel {

class TOperatorsModel;
class TRecordGrid;

// The Operators page: the register's 30 operators (name, password, four
// rights) in a grid, read and saved, exported to and imported from the
// operator file, and cleared.
class TOperatorsPage : public TPage {
    Q_OBJECT
public:
    explicit TOperatorsPage(TShell& shell, QWidget* parent = nullptr);

    TRecordGrid* dbgOperators;
    QPushButton* bbtnReadOper;
    QPushButton* bbtnSaveOper;
    QPushButton* btnClearOperTable;
    QPushButton* btnImportOper;
    QPushButton* btnExportOper;

    TOperatorsModel& fdmt_Operators() { return *fOperators; }

    void readData() override { readOperator(); }
    void setCommandsEnabled(bool Value) override;
    void connectionChanged(bool connected) override;
    void OperatorControls();
    void readOperator();

private:
    void bbtnSaveOperClick();
    void btnClearOperTableClick();
    void btnImportOperClick();
    void btnExportOperClick();
    void information(const QString& text);

    TOperatorsModel* fOperators;
    // An import runs; the grid's changes leave the buttons alone.
    bool Working = false;
};

}  // namespace tessel
