/*
 * Builds the discounts and surcharges page: two check boxes that forbid the surcharge and discount
 * keys, and an amount and a percentage for each key. Each control is bound to a named device
 * parameter through fControls. Reading fills the controls through fControls.read and then enables
 * each key's edits from its flag. Saving plans the save from the controls' current values and
 * stops on a refusal or a plan that is not ready. Otherwise it runs the save and confirms. Both
 * buttons work inside a TPageOperation and turn any std::exception into the shell's error message
 * under the handler's name.
 */
#include "app/pages/corrections_page.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <exception>

#include "app/dm.h"
#include "app/pages/named_widget.h"
#include "app/pages/page_operation.h"
#include "app/pages/shell.h"
#include "records/param_save_plan.h"
#include "records/param_transfer.h"

namespace tessel {

namespace {

// Longest text accepted in each amount or percentage edit.
constexpr int kAmountLength = 9;

// The named line edit limited to kAmountLength characters that all four amount fields share.
QLineEdit* amountEdit(const char* name) {
    auto* edit = named(new QLineEdit, name);
    edit->setMaxLength(kAmountLength);
    return edit;
}

}  // namespace

TCorrectionsPage::TCorrectionsPage(TShell& shell, QWidget* parent)
    : TPage(shell, TAccess::WhenConnected, parent),
      grp15(named(new QGroupBox, "grp15")),
      chbxSurchEnabled(named(new QCheckBox(tr("Disable surcharge key")), "chbxSurchEnabled")),
      chbxDiscEnabled(named(new QCheckBox(tr("Disable discount key")), "chbxDiscEnabled")),
      ledSurchargeSum(amountEdit("ledSurchargeSum")),
      ledSurchargeValue(amountEdit("ledSurchargeValue")),
      ledDiscountSum(amountEdit("ledDiscountSum")),
      ledDiscountValue(amountEdit("ledDiscountValue")),
      btnReadCorrections(named(new QPushButton(tr("Read")), "btnReadCorrections")),
      btnSaveCorrections(named(new QPushButton(tr("Save")), "btnSaveCorrections")) {
    auto* form = new QFormLayout(grp15);
    form->addRow(chbxSurchEnabled);
    form->addRow(tr("Surcharge sum:"), ledSurchargeSum);
    form->addRow(tr("Surcharge %:"), ledSurchargeValue);
    form->addRow(chbxDiscEnabled);
    form->addRow(tr("Discount sum:"), ledDiscountSum);
    form->addRow(tr("Discount %:"), ledDiscountValue);
    layOutParamPage(this, grp15, btnReadCorrections, btnSaveCorrections);

    // Each control is read and saved under the parameter name it is bound to. A ticked box means
    // the key is forbidden, matching its label.
    fControls.bind("KeyNDB_forbidden", chbxSurchEnabled);
    fControls.bind("KeyOTS_forbidden", chbxDiscEnabled);
    fControls.bind("KeyNDB_value", ledSurchargeSum);
    fControls.bind("KeyNDB_percentage", ledSurchargeValue);
    fControls.bind("KeyOTS_value", ledDiscountSum);
    fControls.bind("KeyOTS_percentage", ledDiscountValue);

    connect(btnReadCorrections, &QPushButton::clicked, this, [this] { btnReadCorrectionsClick(); });
    connect(btnSaveCorrections, &QPushButton::clicked, this, [this] { btnSaveCorrectionsClick(); });
}

// Read and Save are switched on and off together.
void TCorrectionsPage::setCommandsEnabled(bool Value) {
    btnReadCorrections->setEnabled(Value);
    btnSaveCorrections->setEnabled(Value);
}

void TCorrectionsPage::btnReadCorrectionsClick() {
    try {
        TPageOperation operation(shell(), nullptr, false);
        TParamValues values;
        // The run records failure and its outcome instead of throwing, so the flags read before a
        // failure are still applied below.
        const TParamRun run =
            fControls.read(shell().dm().fDevice, correctionsSteps(), values, operation);
        // A disabled key's edits are off; each flag decides as soon as it is read.
        if (values.contains("KeyNDB_forbidden"))
            for (QLineEdit* edit : {ledSurchargeSum, ledSurchargeValue})
                edit->setEnabled(!chbxSurchEnabled->isChecked());
        // These checks use the check boxes' state after the read, not the values in the map. The
        // map decides only whether a flag was read at all.
        if (values.contains("KeyOTS_forbidden"))
            for (QLineEdit* edit : {ledDiscountSum, ledDiscountValue})
                edit->setEnabled(!chbxDiscEnabled->isChecked());
        // A failure is reported only after the flags that were read have been applied.
        if (run.failed) shell().reportOutcome("btnReadCorrectionsClick", run.outcome);
    } catch (const std::exception& e) {
        shell().showException("btnReadCorrectionsClick", e.what());
    }
}

void TCorrectionsPage::btnSaveCorrectionsClick() {
    try {
        TPageOperation operation(shell(), nullptr, false);
        TFiscalDevice& device = shell().dm().fDevice;
        // The plan is built from what the controls show now, not from the last values read.
        const TParamSavePlan plan = planParamSave(device, correctionsSteps(), fControls.values());
        // A refusal is shown as an error and nothing is sent.
        if (plan.refusal) {
            shell().showException("btnSaveCorrectionsClick", *plan.refusal);
            return;
        }
        // When the plan is not ready, only the outcome of its link read goes to the status, and
        // nothing is saved.
        if (!plan.ready()) {
            shell().StatusUpdate(plan.linkRead.outcome);
            return;
        }
        // The confirmation appears only when StatusUpdate accepts the save's outcome.
        if (!shell().StatusUpdate(runParamSave(device, plan, operation).run.outcome)) return;
        shell().dm().misc.myInformation(shell().msg_DataSavedToEcr(), "Tessel",
                                        TMiscDialogTypes::inf_OkBtn);
    } catch (const std::exception& e) {
        shell().showException("btnSaveCorrectionsClick", e.what());
    }
}

}  // namespace tessel
