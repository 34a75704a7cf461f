#pragma once

#include "app/pages/page.h"
#include "records/cash_in_out.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessel {

// "Cash in/out": cash put into or taken out of the drawer, and the three
// sums the register answers with.
class TCashPage : public TPage {
    Q_OBJECT
public:
    explicit TCashPage(TShell& shell, QWidget* parent = nullptr);

    QGroupBox* grp17;
    QLineEdit* ledCashIn;
    QPushButton* bbtnCashIn;
    QLineEdit* ledCashOut;
    QPushButton* bbtnCashOut;
    QLabel* lbCashSum;
    QLabel* lbCashIn;
    QLabel* lbCashOut;

    void setCommandsEnabled(bool Value) override;

private:
    // Command 70 with the edit's amount; an exception is reported under `label`.
    void cashClick(TCashDirection direction, const QLineEdit* edit, const char* label);
};

}  // namespace tessel
