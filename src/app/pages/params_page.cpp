/*
 * Builds the Parameters & Format page: each option control is bound to a parameter id through
 * TParamControls and laid out in one form above Read and Save. Read runs the read steps through
 * the bindings inside a TPageOperation that leaves navigation usable. Save first builds a plan
 * from the control values and the device, stops on a refusal or a failed link read, then runs the
 * plan and reports. The model last passed to modelChanged decides whether the paper size is part
 * of both step lists.
 */
#include "app/pages/params_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/dm.h"
#include "app/pages/digits_edit.h"
#include "app/pages/named_widget.h"
#include "app/pages/page_operation.h"
#include "app/pages/shell.h"
#include "records/param_save_plan.h"
#include "records/param_transfer.h"

namespace tessel {

namespace {

// Button ids are the positions 0..n-1, so checkedId and button(index) match the parameter's item
// index. For example, "Stay on Summer time" is id 1.
QGroupBox* radioGroup(const QString& caption, QButtonGroup* items, const QStringList& texts) {
    auto* box = new QGroupBox(caption);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < texts.size(); ++i) {
        auto* button = new QRadioButton(texts[i]);
        // The layout places the buttons in the box; the button group only makes them exclusive and
        // numbers them.
        items->addButton(button, i);
        layout->addWidget(button);
    }
    return box;
}

}  // namespace

// WhenConnected makes the base disable the whole page while no register is connected.
TParamsPage::TParamsPage(TShell& shell, QWidget* parent)
    : TPage(shell, TAccess::WhenConnected, parent),
      cbxPaperSize(named(new QComboBox, "cbxPaperSize")),
      chbxSDCbuyerCheck(
          named(new QCheckBox(tr("SDC Buyer TIN && VAT check")), "chbxSDCbuyerCheck")),
      chbxAutoSummerTime(
          named(new QCheckBox(tr("Automatic winter/summer time")), "chbxAutoSummerTime")),
      rgrpDSTimeItems(new QButtonGroup(this)),
      cbxNetInterface(named(new QComboBox, "cbxNetInterface")),
      cbxPrintContrast(named(new QComboBox, "cbxPrintContrast")),
      rgrpPLUTurnoverItems(new QButtonGroup(this)),
      chbxAmountBeforePay(
          named(new QCheckBox(tr("Enter amount before payment")), "chbxAmountBeforePay")),
      chbxSTLbeforeTL(named(new QCheckBox(tr("STL press before Total")), "chbxSTLbeforeTL")),
      chbxNonFiscPrintout(
          named(new QCheckBox(tr("Print non-fiscal printout")), "chbxNonFiscPrintout")),
      chbxStockControl(named(new QCheckBox(tr("PLU stock control")), "chbxStockControl")),
      chbxControlCash(named(new QCheckBox(tr("Control cash in safe")), "chbxControlCash")),
      chbxTurnOffafterZ(named(new QCheckBox(tr("Turn off after Z report")), "chbxTurnOffafterZ")),
      chbxPrintNameOper(named(new QCheckBox(tr("Print operator name")), "chbxPrintNameOper")),
      ledClearDisplay(digitsEdit("ledClearDisplay", 10)),
      cbxBarcodeCount(named(new QComboBox, "cbxBarcodeCount")),
      chbxPrintBarcode(named(new QCheckBox(tr("Pring barcode")), "chbxPrintBarcode")),
      chbxAutoExitAfterTotal(named(new QCheckBox(tr("Auto-logout")), "chbxAutoExitAfterTotal")),
      chbxZconnectOperator(
          named(new QCheckBox(tr("\"Operator report\" after Z-report")), "chbxZconnectOperator")),
      chbxZconnectItems(named(new QCheckBox(tr("\"Report PLU with turnovers\" after Z-report")),
                              "chbxZconnectItems")),
      chbxZnullItems(
          named(new QCheckBox(tr("Clear PLU turnover after Z-report")), "chbxZnullItems")),
      ledLogical(digitsEdit("ledLogical", 4)),
      chbxNoPasswords(named(new QCheckBox(tr("Work with passwords")), "chbxNoPasswords")),
      chbxOpenDrawer(named(new QCheckBox(tr("Open drawer on every total")), "chbxOpenDrawer")),
      ledAutoOff(digitsEdit("ledAutoOff")),
      ledBckLightOff(digitsEdit("ledBckLightOff")),
      chbxPrintAfterPay_ECR(
          named(new QCheckBox(tr("Receipt print after payment")), "chbxPrintAfterPay_ECR")),
      btnReadParams(named(new QPushButton(tr("Read")), "btnReadParams")),
      bbtnSetParameters(named(new QPushButton(tr("Save")), "bbtnSetParameters")) {
    // The boxes are built here because they need the button groups made in the initializer list.
    rgrpDSTime = named(radioGroup(tr("Winter/Summer time"), rgrpDSTimeItems,
                                  {tr("Stay on Winter time"), tr("Stay on Summer time")}),
                       "rgrpDSTime");
    rgrpPLUTurnover = named(radioGroup(tr("PLU turnover report type:"), rgrpPLUTurnoverItems,
                                       {tr("Long"), tr("Short")}),
                            "rgrpPLUTurnover");

    // Binding a combo box fills its items, so these binds must come before the default indexes set
    // below.
    fControls.bind("PrintColumns", cbxPaperSize);
    fControls.bind("SDC_Buyer_checks", chbxSDCbuyerCheck);
    fControls.bind("DaylightSavingMinutes", chbxAutoSummerTime);
    fControls.bind("ManualDstStayOnSummerTime", rgrpDSTimeItems);
    fControls.bind("NetInterfaceToUse", cbxNetInterface);
    fControls.bind("PrnQuality", cbxPrintContrast);
    fControls.bind("EcrPluTurnRepShort", rgrpPLUTurnoverItems);
    fControls.bind("EcrReceivedAmount", chbxAmountBeforePay);
    fControls.bind("STLobligation", chbxSTLbeforeTL);
    fControls.bind("EcrPrintNonFiscalPrintouts", chbxNonFiscPrintout);
    fControls.bind("EcrPluStockControl", chbxStockControl);
    fControls.bind("EcrControlCashInSafe", chbxControlCash);
    fControls.bind("AutoPowerOffAfterZ", chbxTurnOffafterZ);
    fControls.bind("PrintOperatorName", chbxPrintNameOper);
    fControls.bind("RegModeOnIdle", ledClearDisplay);
    fControls.bind("EcrNumberBarcode", cbxBarcodeCount);
    fControls.bind("BarcodePrint", chbxPrintBarcode);
    fControls.bind("EcrAskForPassword", chbxAutoExitAfterTotal);
    fControls.bind("EcrConnectedOperReport", chbxZconnectOperator);
    fControls.bind("EcrConnectedPluSalesReport", chbxZconnectItems);
    fControls.bind("EcrPluDailyClearing", chbxZnullItems);
    fControls.bind("EcrLogNumber", ledLogical);
    fControls.bind("EcrWithPasswords", chbxNoPasswords);
    fControls.bind("EcrSafeOpening", chbxOpenDrawer);
    fControls.bind("AutoPowerOff", ledAutoOff);
    fControls.bind("BkLight_AutoOff", ledBckLightOff);
    fControls.bind("FlushAtEndOnly", chbxPrintAfterPay_ECR);
    // Defaults for the filled lists: first paper size, second contrast item, first barcode count.
    cbxPaperSize->setCurrentIndex(0);
    cbxPrintContrast->setCurrentIndex(1);
    cbxBarcodeCount->setCurrentIndex(0);

    auto* options = new QGroupBox;
    auto* form = new QFormLayout(options);
    form->addRow(tr("Paper size:"), cbxPaperSize);
    form->addRow(chbxSDCbuyerCheck);
    form->addRow(chbxAutoSummerTime);
    form->addRow(rgrpDSTime);
    form->addRow(tr("Network interface:"), cbxNetInterface);
    form->addRow(tr("Print contrast:"), cbxPrintContrast);
    form->addRow(rgrpPLUTurnover);
    for (QWidget* w : std::initializer_list<QWidget*>{
             chbxAmountBeforePay, chbxSTLbeforeTL, chbxNonFiscPrintout, chbxStockControl,
             chbxControlCash, chbxTurnOffafterZ, chbxPrintNameOper})
        form->addRow(w);
    form->addRow(tr("Clear display (milisec):"), ledClearDisplay);
    form->addRow(tr("Barcode count for items:"), cbxBarcodeCount);
    for (QWidget* w :
         std::initializer_list<QWidget*>{chbxPrintBarcode, chbxAutoExitAfterTotal,
                                         chbxZconnectOperator, chbxZconnectItems, chbxZnullItems})
        form->addRow(w);
    form->addRow(tr("Logical ID:"), ledLogical);
    form->addRow(chbxNoPasswords);
    form->addRow(chbxOpenDrawer);
    form->addRow(tr("Device off (0-15min.):"), ledAutoOff);
    form->addRow(tr("Backlight off (0-5min.):"), ledBckLightOff);
    form->addRow(chbxPrintAfterPay_ECR);

    layOutParamPage(this, options, btnReadParams, bbtnSetParameters);

    // While automatic switching is on, the manual summer-time choice is disabled. toggled only
    // fires on a change.
    connect(chbxAutoSummerTime, &QCheckBox::toggled, rgrpDSTime, &QWidget::setDisabled);
    // The lambdas drop clicked's bool argument.
    connect(btnReadParams, &QPushButton::clicked, this, [this] { readParamsTab(); });
    connect(bbtnSetParameters, &QPushButton::clicked, this, [this] { bbtnSetParametersClick(); });
}

void TParamsPage::setCommandsEnabled(bool Value) {
    // Only the operation state matters here; the page as a whole already follows the connection
    // through WhenConnected.
    btnReadParams->setEnabled(Value);
    bbtnSetParameters->setEnabled(Value);
}

void TParamsPage::modelChanged(EcrModel ecrModel, const TEcrModelLook&) {
    // Only the model is kept; withPaperSize derives the rest from it when needed.
    fEcrModel = ecrModel;
}

bool TParamsPage::withPaperSize() const {
    return ecrModelLook(fEcrModel).withPaperSize;
}

void TParamsPage::readParamsTab() {
    try {
        TPageOperation operation(shell(), nullptr, false);
        // Paper size is editable only on models that have it, and it starts from the first item
        // before the read.
        cbxPaperSize->setEnabled(withPaperSize());
        if (withPaperSize()) cbxPaperSize->setCurrentIndex(0);
        // Starts empty; parameters the steps do not read keep what their controls showed.
        TParamValues values;
        const TParamRun run = fControls.read(shell().dm().fDevice, paramsReadSteps(withPaperSize()),
                                             values, operation);
        // Set explicitly because show() may check the box without changing it, and then toggled
        // never fires.
        rgrpDSTime->setEnabled(!chbxAutoSummerTime->isChecked());
        // Only a failed run is reported; a successful read is silent.
        if (run.failed) shell().reportOutcome("readParamsTab", run.outcome);
    } catch (const std::exception& e) {
        shell().showException("readParamsTab", e.what());
    }
}

void TParamsPage::bbtnSetParametersClick() {
    try {
        // The operation lives to the end of the try block, so commands stay off while the alerts
        // and messages below are shown.
        TPageOperation operation(shell(), nullptr, false);
        TFiscalDevice& device = shell().dm().fDevice;
        // The plan works from a snapshot of the controls taken now, with kParamsSaveRepeatCount
        // passed along. Its own device read can fail and comes back as linkRead.
        const TParamSavePlan plan = planParamSave(device, paramsSaveSteps(withPaperSize()),
                                                  fControls.values(), kParamsSaveRepeatCount);
        // A refusal is shown as an alert and nothing is written.
        if (plan.refusal) {
            shell().dm().misc.show_MyAlert(*plan.refusal);
            return;
        }
        if (plan.linkRead.failed) {
            shell().StatusUpdate(plan.linkRead.outcome);
            return;
        }
        const TParamSaveOutcome saved = runParamSave(device, plan, operation);
        if (saved.run.failed) {
            shell().StatusUpdate(saved.run.outcome);
            return;
        }
        shell().dm().misc.show_MyInfo(shell().msg_DataSavedToEcr());
    } catch (const std::exception& e) {
        shell().showException("bbtnSetParametersClick", e.what());
    }
}

}  // namespace tessel
