/*
 * Builds the Clients page: a grid over a TClientsModel, buttons that open one shared menu (All,
 * From... To..., Selected in grid), and CSV import and export. A Read, Save or Delete button
 * stores its action in PopActionItems and then opens pmClients. The chosen menu item runs
 * runChoice, which dispatches on that stored action, so the button click must come before the menu
 * click. While a transfer runs, setCommandsEnabled sets Working, which locks the grid and keeps
 * row changes from re-enabling buttons. ClientsControls recomputes the button states from the row
 * count and the connection.
 */
#include "app/pages/clients_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_dialogs.h"
#include "app/dm.h"
#include "app/pages/clients_model.h"
#include "app/pages/named_widget.h"
#include "app/pages/record_file_texts.h"
#include "app/pages/record_files.h"
#include "app/pages/record_grid.h"
#include "app/pages/record_page_parts.h"
#include "app/pages/select_dialog.h"
#include "app/pages/shell.h"
#include "errors/error_codes.h"
#include "records/client_csv.h"
#include "records/client_transfer.h"
#include "records/record_transfer.h"
#include "records/rows_in_range.h"

namespace tessel {

TClientsPage::TClientsPage(TShell& shell, QWidget* parent)
    : TPage(shell, TAccess::Always, parent),
      dbgClientInfo(named(new TRecordGrid, "dbgClientInfo")),
      gClientsProgress(named(new QProgressBar, "gClientsProgress")),
      btnReadClientInfo(named(new QPushButton(tr("Read")), "btnReadClientInfo")),
      btnWriteClientInfo(named(new QPushButton(tr("Save")), "btnWriteClientInfo")),
      btnDelClients(named(new QPushButton(tr("Delete")), "btnDelClients")),
      btnClearClient(named(new QPushButton(tr("Clear table")), "btnClearClient")),
      btnImportClients(named(new QPushButton(tr("Import...")), "btnImportClients")),
      btnExportClients(named(new QPushButton(tr("Export...")), "btnExportClients")),
      chbx_StopClients(named(new QCheckBox(tr("Stop operation")), "chbx_StopClients")),
      pmClients(named(new QMenu(this), "pmClients")),
      mniAllClients(pmClients->addAction(tr("All"))),
      mniFromToClients(pmClients->addAction(tr("From... To..."))),
      mniSelectedClients(pmClients->addAction(tr("Selected in grid"))),
      fClients(new TClientsModel(this)) {
    // addAction creates these actions inside pmClients rather than through named(), so their
    // object names are set here.
    mniAllClients->setObjectName(QStringLiteral("mniAllClients"));
    mniFromToClients->setObjectName(QStringLiteral("mniFromToClients"));
    mniSelectedClients->setObjectName(QStringLiteral("mniSelectedClients"));
    // The progress bar appears only while runChoice runs its work, and the stop box is enabled
    // only through setCommandsEnabled(false).
    gClientsProgress->hide();
    chbx_StopClients->setEnabled(false);

    dbgClientInfo->setModel(fClients);
    dbgClientInfo->horizontalHeader()->setSectionsMovable(false);
    dbgClientInfo->verticalHeader()->setDefaultSectionSize(22);
    connect(dbgClientInfo, &TRecordGrid::insertRequested, this, [this] {
        // New rows stop at kClientRowLimit: once the model holds that many, an Insert request in
        // the grid does nothing. Otherwise an empty ClientInfo is added at the end and becomes the
        // current row.
        if (static_cast<std::size_t>(fClients->rowCount()) >= kClientRowLimit) return;
        fClients->append(ClientInfo{});
        dbgClientInfo->setCurrentIndex(fClients->index(fClients->rowCount() - 1, 0));
    });
    // The grid asks nothing before a row goes.
    connect(dbgClientInfo, &TRecordGrid::deleteRequested, this, [this] {
        // Only the current row is removed; without a valid current index the request is ignored.
        const QModelIndex current = dbgClientInfo->currentIndex();
        if (current.isValid()) fClients->removeRow(current.row());
    });

    // Read, Save, Delete, Clear and the stop box sit at the left; the stretch pushes Import and
    // Export to the right edge.
    auto* buttons = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{btnReadClientInfo, btnWriteClientInfo, btnDelClients,
                                         btnClearClient, chbx_StopClients})
        buttons->addWidget(w);
    buttons->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{btnImportClients, btnExportClients})
        buttons->addWidget(w);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(gClientsProgress);
    // Stretch factor 1 gives the grid all the spare height below the buttons and the progress bar.
    layout->addWidget(dbgClientInfo, 1);

    // Each button passes its paRead, paSave or paDelete code to openMenu, so the same three menu
    // items later act for whichever button opened them.
    connect(btnReadClientInfo, &QPushButton::clicked, this,
            [this] { openMenu(btnReadClientInfo, paRead, "btnReadClientInfoClick"); });
    connect(btnWriteClientInfo, &QPushButton::clicked, this,
            [this] { openMenu(btnWriteClientInfo, paSave, "btnWriteClientInfoClick"); });
    connect(btnDelClients, &QPushButton::clicked, this,
            [this] { openMenu(btnDelClients, paDelete, "btnDelClientsClick"); });
    connect(mniAllClients, &QAction::triggered, this, &TClientsPage::mniAllClientsClick);
    connect(mniFromToClients, &QAction::triggered, this, &TClientsPage::mniFromToClientsClick);
    connect(mniSelectedClients, &QAction::triggered, this, &TClientsPage::mniSelectedClientsClick);
    connect(btnClearClient, &QPushButton::clicked, this, &TClientsPage::btnClearClientClick);
    connect(btnImportClients, &QPushButton::clicked, this, &TClientsPage::btnImportClientsClick);
    connect(btnExportClients, &QPushButton::clicked, this, &TClientsPage::btnExportClientsClick);
    // The box is read between two clients through the stop token.
    connect(chbx_StopClients, &QCheckBox::toggled, this, [this](bool checked) {
        // Unchecking the box does not clear the token; runChoice clears it at the start of each
        // run.
        if (checked) this->shell().stopToken().request();
    });

    // The table hooks: the buttons follow the rows unless a transfer runs.
    onRowsChanged(*fClients, *this, [this] {
        if (!Working) ClientsControls();
    });
    // With no rows yet, this starts Clear, Export and Save disabled unless the grid reports an
    // edit in progress.
    ClientsControls();
}

// False marks a running transfer: all six buttons go off and the stop box becomes the one enabled
// control. True turns them back on, with the three register transfers enabled only while the shell
// reports a connection.
void TClientsPage::setCommandsEnabled(bool Value) {
    // Without a connection the transfers stay off after a file operation.
    for (QPushButton* b : {btnReadClientInfo, btnWriteClientInfo, btnDelClients})
        b->setEnabled(Value && shell().Connected());
    for (QPushButton* b : {btnClearClient, btnExportClients, btnImportClients})
        b->setEnabled(Value);
    // Working also gates the row-change hook set up in the constructor.
    Working = !Value;
    chbx_StopClients->setEnabled(Working);
    // The transfers hold rows by position.
    dbgClientInfo->setLocked(Working);
}

// After the base page handles the change, Import is switched on whatever the state, and
// ClientsControls resets Clear, Export and Save for the rows and the new connection.
void TClientsPage::connectionChanged(bool connected) {
    TPage::connectionChanged(connected);
    btnImportClients->setEnabled(true);
    ClientsControls();
}

void TClientsPage::ClientsControls() {
    // A row being edited counts as content even while the model is still empty, so the buttons
    // come on as soon as the first row is being typed.
    const bool hasRows = fClients->rowCount() > 0 || dbgClientInfo->editing();
    btnClearClient->setEnabled(hasRows);
    btnExportClients->setEnabled(hasRows);
    btnWriteClientInfo->setEnabled(hasRows && shell().Connected());
    // Because every control refresh unchecks the stop box, including the refresh after each run,
    // the next transfer starts with it cleared.
    chbx_StopClients->setChecked(false);
}

void TClientsPage::openMenu(QPushButton* button, int action, const char* label) {
    // The action is stored before the menu opens; the three menu handlers read PopActionItems to
    // pick read, save or delete.
    PopActionItems = action;
    openTransferMenu(shell(), label, *pmClients, *mniSelectedClients, *button, *dbgClientInfo,
                     action == paRead);
}

void TClientsPage::runChoice(const char* label,
                             const std::function<void(TOperationObserver&)>& work) {
    // The lambda captures work by reference and is called inside runTransfer, before runChoice
    // returns. Each run first unchecks the box and clears the shell's stop token, so a stop
    // requested in an earlier run does not end this one.
    runTransfer(shell(), gClientsProgress, label, [&](TOperationObserver& observer) {
        chbx_StopClients->setChecked(false);
        shell().stopToken().clear();
        gClientsProgress->show();
        work(observer);
    });
    // These steps run once runTransfer returns: they hide the progress bar, blank status panel 1
    // and refresh the buttons.
    gClientsProgress->hide();
    shell().setStatusPanelText(1, QString());
    ClientsControls();
}

void TClientsPage::mniAllClientsClick() {
    runChoice("mniAllClientsClick", [this](TOperationObserver& observer) {
        switch (PopActionItems) {
            case paRead:
                readClientInfo(observer);
                break;
            case paSave:
                // Saving all rows passes goOn = true, so each client the register refuses is
                // reported and the save continues; the range and selection saves pass false.
                saveRows(fClients->rows(), /*goOn=*/true, observer);
                break;
            case paDelete:
                // Deleting everything asks its own question and does not use the observer.
                DellAllClients();
                break;
        }
    });
}

void TClientsPage::mniFromToClientsClick() {
    // The range is chosen before runChoice, so a cancelled dialog returns without touching the
    // stop box, the progress bar or the status panel.
    const auto range = chooseRange(shell().dm().misc, window());
    if (!range) return;
    const auto [from, to] = *range;
    runChoice("mniFromToClientsClick", [this, from, to](TOperationObserver& observer) {
        switch (PopActionItems) {
            case paRead:
                readClInRange(from, to, observer);
                break;
            case paSave: {
                // The bounds as typed: the rows numbered from..to, in number order.
                std::vector<ClientInfo> rows;
                for (const std::size_t row :
                     rowsNumberedIn(std::span<const ClientInfo>(fClients->rows()), from, to,
                                    [](const ClientInfo& c) { return c.ID; }))
                    rows.push_back(fClients->rows()[row]);
                saveRows(rows, /*goOn=*/false, observer);
                break;
            }
            case paDelete:
                // The register deletes the range first. The grid drops rows with IDs from..to only
                // when StatusUpdate reports success.
                DelClInRange(from, to);
                break;
        }
    });
}

void TClientsPage::mniSelectedClientsClick() {
    runChoice("mniSelectedClientsClick", [this](TOperationObserver& observer) {
        if (PopActionItems == paSave) {
            std::vector<ClientInfo> rows;
            // The selected grid rows are used directly as indices into rows().
            for (const int row : selectedGridRows(*dbgClientInfo))
                rows.push_back(fClients->rows()[static_cast<std::size_t>(row)]);
            saveRows(rows, /*goOn=*/false, observer);
        }
        if (PopActionItems == paDelete) delSelectedClients(observer);
    });
}

void TClientsPage::showPosition(const QString& what, int id) {
    // The ID is zero-padded to nine decimal digits: id 42 while saving shows the saving text
    // followed by 000000042 in status panel 1.
    shell().setStatusPanelText(1, what + QStringLiteral("%1").arg(id, 9, 10, QLatin1Char('0')));
}

void TClientsPage::showReadOutcome(const RecordTransfer& t) {
    // A protocol-mismatch error is shown as an alert. Every other outcome, success included, goes
    // through StatusUpdate.
    if (t.failed && t.outcome.code == err::kAnswerNotByProtocol)
        shell().dm().misc.show_MyAlert(tr("Error in protocol!").toStdString());
    else
        shell().StatusUpdate(t.outcome);
    // Rows that arrived before a failure stay in the grid, and the first of them becomes current.
    if (fClients->rowCount() > 0) dbgClientInfo->setCurrentIndex(fClients->index(0, 0));
}

void TClientsPage::readClientInfo(TOperationObserver& observer) {
    // The grid is emptied before the read, and the callback appends each client as it arrives.
    fClients->clear();
    // Only the position hook is set; the refusal hook is left empty.
    const ClientHooks hooks{[this](int id) { showPosition(tr("Reading client..."), id); }, {}};
    showReadOutcome(readAllClients(
        shell().dm().fDevice, observer, [this](ClientInfo&& c) { fClients->append(std::move(c)); },
        hooks));
}

void TClientsPage::readClInRange(int from, int to, TOperationObserver& observer) {
    fClients->clear();
    const ClientHooks hooks{[this](int id) { showPosition(tr("Reading client..."), id); }, {}};
    showReadOutcome(readClientRange(
        shell().dm().fDevice, from, to, observer,
        [this](ClientInfo&& c) { fClients->append(std::move(c)); }, hooks));
}

void TClientsPage::saveRows(const std::vector<ClientInfo>& rows, bool goOn,
                            TOperationObserver& observer) {
    ClientHooks hooks{[this](int id) { showPosition(tr("Saving client..."), id); }, {}};
    if (goOn)
        hooks.refused = [this](const CommandOutcome& outcome, int) {
            shell().StatusUpdate(outcome);
        };
    const RecordTransfer t =
        saveClients(shell().dm().fDevice, rows, observer, BuyerCheck::asRegister, hooks);
    // With the hook each refused client was shown as it came; the option's
    // read was not.
    if (t.failed && !(goOn && t.failedNumber != 0)) shell().StatusUpdate(t.outcome);
    // A refusal message takes precedence over the saved message, which appears only when
    // t.completed() holds.
    if (t.refused)
        information(QString::fromStdString(rowRefusalText(*t.refused, tr("client").toStdString())));
    else if (t.completed())
        information(QString::fromStdString(shell().msg_DataSavedToEcr()));
}

// Nothing is sent unless the user answers Yes. The grid is cleared only when StatusUpdate reports
// success, so a failed delete leaves the rows shown.
void TClientsPage::DellAllClients() {
    const bool yes = shell().dm().misc.myQuestion_Boolean(
        tr("Delete all clients, are you sure?").toStdString(), tr("WARNING!").toStdString(),
        TMiscDialogTypes::qstn_YesNo_SBtn);
    if (!yes) return;
    const RecordTransfer t = deleteAllClients(shell().dm().fDevice);
    if (!shell().StatusUpdate(t.outcome)) return;
    fClients->clear();
    information(tr("Clients deleted!"));
}

void TClientsPage::DelClInRange(int from, int to) {
    const RecordTransfer t = deleteClientRange(shell().dm().fDevice, from, to);
    if (!shell().StatusUpdate(t.outcome)) return;
    fClients->removeRowsIf([from, to](const ClientInfo& c) { return c.ID >= from && c.ID <= to; });
    information(tr("Clients deleted."));
}

void TClientsPage::delSelectedClients(TOperationObserver& observer) {
    // The helper gets an ID extractor and a sender; the sender passes the IDs to deleteClients
    // with the run's observer and the per-ID deleted callback.
    const RecordTransfer t = deleteSelectedGridRows(
        *fClients, *dbgClientInfo, [](const ClientInfo& c) { return c.ID; },
        [&](const std::vector<int>& ids, const std::function<void(int)>& deleted) {
            return deleteClients(shell().dm().fDevice, ids, observer, deleted);
        });
    shell().StatusUpdate(t.outcome);
    // The outcome is shown and the selection cleared whether or not the delete completed. Only the
    // confirmation message depends on t.completed().
    dbgClientInfo->clearSelection();
    if (t.completed()) information(tr("Selected clients deleted."));
}

void TClientsPage::btnClearClientClick() {
    // Clearing touches only the grid, never the register.
    fClients->clear();
    ClientsControls();
}

void TClientsPage::information(const QString& text) {
    shell().dm().misc.show_MyInfo(text.toStdString());
}

void TClientsPage::btnExportClientsClick() {
    try {
        dbgClientInfo->postEdit();
        const QString fileName = shell().dialogs().saveFileName(
            tr("Export"), tr("CSV files (*.csv)"), QStringLiteral(".csv"));
        // An empty file name ends the export with no message.
        if (fileName.isEmpty()) return;
        if (wrongFileName(fileName)) information(tr("Wrong file name."));
        // A false return from writeExportFile ends without the success message.
        if (!writeExportFile(shell(), fileName, clientsCsv(fClients->rows()), "CreateCSV_clients"))
            return;
        information(tr("Successful export to:") + QStringLiteral("\r\n") + fileName);
    } catch (const std::exception& e) {
        // Any std::exception is reported with the handler's name instead of leaving the slot.
        shell().showException("btnExportClientsClick", e.what());
    }
}

void TClientsPage::btnImportClientsClick() {
    try {
        chbx_StopClients->setChecked(false);
        // The second argument tells chooseImportFile whether the grid already has rows; the
        // warning text goes with it.
        const auto content =
            chooseImportFile(shell(), fClients->rowCount() > 0, "importFromCsv_clients",
                             tr("Importing will clear the table."));
        // Cancelling the file or the options returns with the grid unchanged.
        if (!content) return;
        const auto options = importOptions(shell(), *content);
        if (!options) return;
        const ClientImport read =
            importClients(std::string_view(content->data(), content->size()), *options);
        // One message, and the grid as it was.
        if (showFirstProblem(shell(), read.problems)) return;
        // setRows replaces the whole grid with the imported rows.
        fClients->setRows(read.rows);
    } catch (const std::exception& e) {
        shell().showException("btnImportClientsClick", e.what());
    }
    // Reached only after a successful import or a caught exception; the early returns above skip
    // it.
    ClientsControls();
}

}  // namespace tessel
