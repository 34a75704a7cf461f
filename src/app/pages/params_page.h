/*
 * Declares the parameters page with its controls as public members, the TPage overrides it
 * answers, and the bindings and last identified model it keeps.
 */
#pragma once

#include "app/pages/page.h"
#include "app/pages/param_controls.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tessel {

// "Parameters & Format": the register's operating options, read and saved
// as named parameters. The Clients page reads chbxSDCbuyerCheck.
class TParamsPage : public TPage {
    Q_OBJECT
public:
    explicit TParamsPage(TShell& shell, QWidget* parent = nullptr);

    QComboBox* cbxPaperSize;
    QCheckBox* chbxSDCbuyerCheck;
    QCheckBox* chbxAutoSummerTime;
    QGroupBox* rgrpDSTime;
    // The group that numbers and makes exclusive the radio buttons; rgrpDSTime is the box that
    // shows them.
    QButtonGroup* rgrpDSTimeItems;
    QComboBox* cbxNetInterface;
    QComboBox* cbxPrintContrast;
    QGroupBox* rgrpPLUTurnover;
    QButtonGroup* rgrpPLUTurnoverItems;
    QCheckBox* chbxAmountBeforePay;
    QCheckBox* chbxSTLbeforeTL;
    QCheckBox* chbxNonFiscPrintout;
    QCheckBox* chbxStockControl;
    QCheckBox* chbxControlCash;
    QCheckBox* chbxTurnOffafterZ;
    QCheckBox* chbxPrintNameOper;
    QLineEdit* ledClearDisplay;
    QComboBox* cbxBarcodeCount;
    QCheckBox* chbxPrintBarcode;
    QCheckBox* chbxAutoExitAfterTotal;
    QCheckBox* chbxZconnectOperator;
    QCheckBox* chbxZconnectItems;
    QCheckBox* chbxZnullItems;
    QLineEdit* ledLogical;
    QCheckBox* chbxNoPasswords;
    QCheckBox* chbxOpenDrawer;
    QLineEdit* ledAutoOff;
    QLineEdit* ledBckLightOff;
    QCheckBox* chbxPrintAfterPay_ECR;
    QPushButton* btnReadParams;
    QPushButton* bbtnSetParameters;

    // The shell's refresh does the same as the Read button.
    void readData() override { readParamsTab(); }
    void setCommandsEnabled(bool Value) override;
    void modelChanged(EcrModel ecrModel, const TEcrModelLook& look) override;
    void readParamsTab();

private:
    void bbtnSetParametersClick();
    bool withPaperSize() const;

    // Holds the control bindings; both the read and save paths go through it.
    TParamControls fControls;
    // Until the first identification this model decides withPaperSize.
    EcrModel fEcrModel = EcrModel::TK81R;
};

}  // namespace tessel
