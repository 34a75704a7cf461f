#pragma once

#include "app/pages/page.h"
#include "app/pages/param_controls.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tessel {

// "Discounts and surcharges": the surcharge and discount keys, read and
// saved as named parameters.
class TCorrectionsPage : public TPage {
    Q_OBJECT
public:
    explicit TCorrectionsPage(TShell& shell, QWidget* parent = nullptr);

    QGroupBox* grp15;
    QCheckBox* chbxSurchEnabled;
    QCheckBox* chbxDiscEnabled;
    QLineEdit* ledSurchargeSum;
    QLineEdit* ledSurchargeValue;
    QLineEdit* ledDiscountSum;
    QLineEdit* ledDiscountValue;
    QPushButton* btnReadCorrections;
    QPushButton* btnSaveCorrections;

    void setCommandsEnabled(bool Value) override;

private:
    void btnReadCorrectionsClick();
    void btnSaveCorrectionsClick();

    TParamControls fControls;
};

}  // namespace tessel
