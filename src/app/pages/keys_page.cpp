/*
 * Builds the Keys page: a grid over a TKeysModel with Read and Save buttons, whose insert and
 * delete requests are handled here. Reading clears the model and appends each key as readKeys
 * delivers it, under a TPageOperation that locks navigation. Saving first commits the grid's open
 * edit and checks the rows against the key limit before anything is sent. The limit starts at the
 * TK81R value and then follows the identified model through modelChanged.
 */
#include "app/pages/keys_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dm.h"
#include "app/pages/named_widget.h"
#include "app/pages/operators_model.h"
#include "app/pages/page_operation.h"
#include "app/pages/record_grid.h"
#include "app/pages/shell.h"
#include "records/ecr_model.h"
#include "records/key_transfer.h"
#include "records/record_transfer.h"

namespace tessel {

TKeysPage::TKeysPage(TShell& shell, QWidget* parent)
    : TPage(shell, TAccess::WhenConnected, parent),
      dbg_DKeys(named(new TRecordGrid, "dbg_DKeys")),
      bbtnReadDkeys(named(new QPushButton(tr("Read")), "bbtnReadDkeys")),
      bbtnSaveDkeys(named(new QPushButton(tr("Save")), "bbtnSaveDkeys")),
      fKeys(new TKeysModel(this)),
      fMaxProgrammableKeys(ecrModelLook(EcrModel::TK81R).maxProgrammableKeys) {
    dbg_DKeys->setModel(fKeys);
    dbg_DKeys->setToolTip(tr("To multi-select, use \"Ctrl\" and left click"));
    dbg_DKeys->horizontalHeader()->setSectionsMovable(false);
    connect(dbg_DKeys, &TRecordGrid::insertRequested, this, &TKeysPage::insertRow);
    connect(dbg_DKeys, &TRecordGrid::deleteRequested, this, &TKeysPage::deleteCurrentRow);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbtnReadDkeys);
    buttons->addWidget(bbtnSaveDkeys);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(dbg_DKeys, 1);

    connect(bbtnReadDkeys, &QPushButton::clicked, this, &TKeysPage::readKeys);
    connect(bbtnSaveDkeys, &QPushButton::clicked, this, &TKeysPage::bbtnSaveDkeysClick);
}

void TKeysPage::setCommandsEnabled(bool Value) {
    bbtnReadDkeys->setEnabled(Value);
    bbtnSaveDkeys->setEnabled(Value);
    // The grid is locked whenever the buttons are disabled, so rows cannot be edited while a
    // transfer runs.
    dbg_DKeys->setLocked(!Value);
}

void TKeysPage::modelChanged(EcrModel, const TEcrModelLook& look) {
    fMaxProgrammableKeys = look.maxProgrammableKeys;
}

void TKeysPage::readKeys() {
    try {
        TPageOperation operation(shell(), nullptr, /*lockNavigation=*/true);
        // Clearing first means the grid holds only the keys this read delivers through the
        // callback.
        fKeys->clear();
        const RecordTransfer t =
            tessel::readKeys(shell().dm().fDevice, fMaxProgrammableKeys, operation,
                             [this](DepartmentKey&& key) { fKeys->append(std::move(key)); });
        // An outcome is reported only when at least one command went to the register. A read that
        // sent nothing stays silent.
        if (t.commands > 0) shell().reportOutcome("bbtnReadDkeysClick", t.outcome);
    } catch (const std::exception& e) {
        shell().showException("bbtnReadDkeysClick", e.what());
    }
}

void TKeysPage::bbtnSaveDkeysClick() {
    try {
        // Commits the cell being edited, so its text is in rows before the check and the save.
        dbg_DKeys->postEdit();
        const std::vector<DepartmentKey>& rows = fKeys->rows();
        // A refused row stops the save with an alert, before any command is sent.
        if (const auto refusal = refusedKeyRows(rows, fMaxProgrammableKeys)) {
            shell().dm().misc.show_MyAlert(rowRefusalText(*refusal, tr("key").toStdString()));
            return;
        }
        RecordTransfer t;
        {
            TPageOperation operation(shell(), nullptr, /*lockNavigation=*/true);
            t = saveKeys(shell().dm().fDevice, rows, fMaxProgrammableKeys, operation);
        }
        // When StatusUpdate returns false the page stops here, so "data saved" shows only for a
        // status it accepted and a completed transfer.
        if (t.commands > 0 && !shell().StatusUpdate(t.outcome)) return;
        if (t.completed()) shell().dm().misc.show_MyInfo(shell().msg_DataSavedToEcr());
    } catch (const std::exception& e) {
        shell().showException("bbtnSaveDkeysClick", e.what());
    }
}

void TKeysPage::insertRow() {
    // The next key after the highest one in the grid.
    int next = 1;
    for (const DepartmentKey& key : fKeys->rows()) next = std::max(next, key.KeyID + 1);
    DepartmentKey key;
    key.KeyID = std::min(next, kMaxDepartmentKeys);
    fKeys->append(key);
    // The cursor moves to the appended row so it can be edited at once.
    dbg_DKeys->setCurrentIndex(fKeys->index(fKeys->rowCount() - 1, 0));
}

void TKeysPage::deleteCurrentRow() {
    const QModelIndex current = dbg_DKeys->currentIndex();
    // With no current cell, nothing is asked and nothing is removed.
    if (!current.isValid()) return;
    if (shell().dm().misc.myQuestion(tr("Delete record?").toStdString(), "",
                                     TMiscDialogTypes::qstn_YesNo_FBtn) == kDialogYes)
        fKeys->removeRow(current.row());
}

}  // namespace tessel
