#pragma once

#include "app/pages/page.h"
#include "records/department_key.h"

class QPushButton;

namespace tessel {

class TKeysModel;
class TRecordGrid;

// The Keys page: which article (PLU) each department key sells, read from
// and saved to the register. Only while connected; not read when shown.
class TKeysPage : public TPage {
    Q_OBJECT
public:
    explicit TKeysPage(TShell& shell, QWidget* parent = nullptr);

    TRecordGrid* dbg_DKeys;
    QPushButton* bbtnReadDkeys;
    QPushButton* bbtnSaveDkeys;

    TKeysModel& fdmt_DKeys() { return *fKeys; }
    // The keys the identified model has.
    int MaxProgrammableKeys() const { return fMaxProgrammableKeys; }

    void setCommandsEnabled(bool Value) override;
    void modelChanged(EcrModel ecrModel, const TEcrModelLook& look) override;
    void readKeys();

private:
    void bbtnSaveDkeysClick();
    void insertRow();
    void deleteCurrentRow();

    TKeysModel* fKeys;
    int fMaxProgrammableKeys;
};

}  // namespace tessel
