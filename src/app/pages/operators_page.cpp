/*
 * Builds and runs the Operators page: a single-selection grid over the operators model and five
 * buttons above it. Boolean columns get a Yes/No choice delegate and text columns a length-limited
 * line editor. Read and Save each run inside a TPageOperation, which turns the shell's commands
 * and navigation off and turns them back on when it goes out of scope. Import and export go
 * through the shared record-file helpers. OperatorControls works out the Export, Clear and Save
 * states from the rows and the connection, and runs again after each row change except while
 * Working is set during an import.
 */
#include "app/pages/operators_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_dialogs.h"
#include "app/dm.h"
#include "app/pages/choice_delegate.h"
#include "app/pages/line_edit_delegate.h"
#include "app/pages/named_widget.h"
#include "app/pages/operators_model.h"
#include "app/pages/page_operation.h"
#include "app/pages/record_file_texts.h"
#include "app/pages/record_files.h"
#include "app/pages/record_grid.h"
#include "app/pages/record_page_parts.h"
#include "app/pages/shell.h"
#include "records/operator_csv.h"
#include "records/operator_transfer.h"
#include "records/record_transfer.h"

namespace tessel {

// TAccess::Always keeps the page usable without a register, so the base connectionChanged only
// switches its buttons, never the page itself.
TOperatorsPage::TOperatorsPage(TShell& shell, QWidget* parent)
    : TPage(shell, TAccess::Always, parent),
      dbgOperators(named(new TRecordGrid, "dbgOperators")),
      bbtnReadOper(named(new QPushButton(tr("Read")), "bbtnReadOper")),
      bbtnSaveOper(named(new QPushButton(tr("Save")), "bbtnSaveOper")),
      btnClearOperTable(named(new QPushButton(tr("Clear table")), "btnClearOperTable")),
      btnImportOper(named(new QPushButton(tr("Import...")), "btnImportOper")),
      btnExportOper(named(new QPushButton(tr("Export...")), "btnExportOper")),
      fOperators(new TOperatorsModel(this)) {
    dbgOperators->setModel(fOperators);
    dbgOperators->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgOperators->horizontalHeader()->setSectionsMovable(false);
    dbgOperators->verticalHeader()->setDefaultSectionSize(22);
    auto* choices =
        new TChoiceDelegate({TOperatorsModel::yes(), TOperatorsModel::no()}, dbgOperators);
    // Text cells take no more than their field keeps.
    auto* text = new TLineEditDelegate(
        [](QLineEdit& line, const QModelIndex& index) {
            // The limit is looked up from the edited cell's column, so each text column gets the
            // maximum length of its own field.
            line.setMaxLength(operatorFieldInfo(TOperatorsModel::fieldOf(index.column())).maximum);
        },
        dbgOperators);
    // Columns map to fields purely by position through fieldOf's cast, so the grid's column order
    // must match OperatorField's order. Kinds other than Boolean and Text keep the grid's default
    // delegate.
    for (int column = 0; column < kOperatorFieldCount; ++column) {
        const FieldKind kind = operatorFieldInfo(TOperatorsModel::fieldOf(column)).kind;
        if (kind == FieldKind::Boolean) dbgOperators->setItemDelegateForColumn(column, choices);
        if (kind == FieldKind::Text) dbgOperators->setItemDelegateForColumn(column, text);
    }

    auto* buttons = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{bbtnReadOper, bbtnSaveOper, btnClearOperTable})
        buttons->addWidget(w);
    // The stretch keeps Read, Save and Clear on the left and pushes Import and Export to the right
    // edge.
    buttons->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{btnImportOper, btnExportOper})
        buttons->addWidget(w);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    // Stretch factor 1 gives the grid all the height the button row leaves.
    layout->addWidget(dbgOperators, 1);

    connect(bbtnReadOper, &QPushButton::clicked, this, &TOperatorsPage::readOperator);
    connect(bbtnSaveOper, &QPushButton::clicked, this, &TOperatorsPage::bbtnSaveOperClick);
    connect(btnClearOperTable, &QPushButton::clicked, this,
            &TOperatorsPage::btnClearOperTableClick);
    connect(btnImportOper, &QPushButton::clicked, this, &TOperatorsPage::btnImportOperClick);
    connect(btnExportOper, &QPushButton::clicked, this, &TOperatorsPage::btnExportOperClick);

    // The table hooks: the buttons follow the rows unless an import runs.
    onRowsChanged(*fOperators, *this, [this] {
        if (!Working) OperatorControls();
    });
    // Initial states: with no rows and no open edit, Export, Clear and Save start disabled.
    OperatorControls();
}

void TOperatorsPage::setCommandsEnabled(bool Value) {
    // Nothing may change the rows while a transfer holds them by position.
    for (QPushButton* b :
         {bbtnReadOper, bbtnSaveOper, btnClearOperTable, btnImportOper, btnExportOper})
        b->setEnabled(false);
    // Locking the grid as well as the buttons stops cell edits during the transfer.
    dbgOperators->setLocked(!Value);
    // When turning commands on, the rules apply again: Read only with a connection, Import always,
    // and the rest as OperatorControls decides.
    if (!Value) return;
    bbtnReadOper->setEnabled(shell().Connected());
    btnImportOper->setEnabled(true);
    OperatorControls();
}

void TOperatorsPage::connectionChanged(bool connected) {
    // The base sets every push button to the connection state. Import is then forced back on
    // because it works offline, and OperatorControls overrides Export, Clear and Save. Read keeps
    // the base's value.
    TPage::connectionChanged(connected);
    btnImportOper->setEnabled(true);
    OperatorControls();
}

void TOperatorsPage::OperatorControls() {
    // An open edit in the grid counts like a row, so the commands stay available while the first
    // row of an empty table is typed. Save and Export call postEdit first to commit it.
    const bool hasRows = fOperators->rowCount() > 0 || dbgOperators->editing();
    btnExportOper->setEnabled(hasRows);
    btnClearOperTable->setEnabled(hasRows);
    // Save needs rows and a connection; Export and Clear need rows only.
    bbtnSaveOper->setEnabled(hasRows && shell().Connected());
}

void TOperatorsPage::readOperator() {
    try {
        TPageOperation operation(shell(), nullptr, /*lockNavigation=*/true);
        // Rows are cleared inside the operation and appended as each operator arrives, so a failed
        // read leaves exactly the operators read before the failure.
        fOperators->clear();
        const RecordTransfer t =
            readOperators(shell().dm().fDevice, operation,
                          [this](Operator&& op) { fOperators->append(std::move(op)); });
        shell().StatusUpdate(t.outcome);
        // The first cell is selected only when something was read; an empty model has no valid
        // index to select.
        if (fOperators->rowCount() > 0) dbgOperators->setCurrentIndex(fOperators->index(0, 0));
    } catch (const std::exception& e) {
        // The report is named after the Read button's handler, not after this method.
        shell().showException("bbtnReadOperClick", e.what());
    }
}

void TOperatorsPage::bbtnSaveOperClick() {
    try {
        // Commits any open edit so rows() includes it.
        dbgOperators->postEdit();
        // A copy: saveOperators may change OldPass in it, and the loop below compares that copy
        // with the model.
        std::vector<Operator> rows = fOperators->rows();
        // A refused row stops the save before anything is sent and before the operation starts.
        if (const auto refusal = refusedOperatorRows(rows)) {
            shell().dm().misc.show_MyAlert(rowRefusalText(*refusal, tr("operator").toStdString()));
            return;
        }
        if (!rows.empty()) dbgOperators->setCurrentIndex(fOperators->index(0, 0));
        RecordTransfer t;
        {
            // The inner scope ends the operation, and so re-enables commands and navigation,
            // before any status or message is shown.
            TPageOperation operation(shell(), nullptr, /*lockNavigation=*/true);
            // Only rows whose OldPass changed are written back. The loop stops at the shorter of
            // the two lists, so a size mismatch cannot index past either.
            t = saveOperators(shell().dm().fDevice, rows, operation);
            // OldPass follows the passwords the register now holds.
            for (std::size_t i = 0; i < rows.size() && i < fOperators->rows().size(); ++i)
                if (rows[i].OldPass != fOperators->rows()[i].OldPass)
                    fOperators->replaceRow(static_cast<int>(i), rows[i]);
        }
        // Status is reported only if at least one command was sent. A false StatusUpdate stops
        // before the success message, and only a completed transfer shows it.
        if (t.commands > 0 && !shell().StatusUpdate(t.outcome)) return;
        if (t.completed()) information(QString::fromStdString(shell().msg_DataSavedToEcr()));
    } catch (const std::exception& e) {
        shell().showException("bbtnSaveOperClick", e.what());
    }
}

void TOperatorsPage::btnClearOperTableClick() {
    // Clears without asking and without touching the register.
    fOperators->clear();
    OperatorControls();
}

void TOperatorsPage::information(const QString& text) {
    shell().dm().misc.show_MyInfo(text.toStdString());
}

void TOperatorsPage::btnExportOperClick() {
    try {
        // Commits an open edit so the export includes it.
        dbgOperators->postEdit();
        const QString fileName = shell().dialogs().saveFileName(
            tr("Export"), tr("CSV files (*.csv)"), QStringLiteral(".csv"));
        // An empty name means the dialog was cancelled.
        if (fileName.isEmpty()) return;
        // For example " .csv" has only a blank before its dot and is refused.
        if (wrongFileName(fileName)) {
            information(tr("Wrong file name."));
            return;
        }
        // A false result ends here without the success message.
        if (!writeExportFile(shell(), fileName, operatorsCsv(fOperators->rows()),
                             "CreateCSV_operator"))
            return;
        information(tr("Successful export to:") + QStringLiteral("\r\n") + fileName);
    } catch (const std::exception& e) {
        shell().showException("btnExportOperClick", e.what());
    }
}

void TOperatorsPage::btnImportOperClick() {
    try {
        // The flag tells the helper whether rows are already in the grid. An empty result means
        // nothing was chosen.
        const auto content =
            chooseImportFile(shell(), fOperators->rowCount() > 0, "importFromCsv_operator");
        if (!content) return;
        const auto options = importOptions(shell(), *content);
        if (!options) return;
        // The file content is parsed as a view over the loaded buffer, with the options the user
        // picked.
        const OperatorImport read =
            importOperators(std::string_view(content->data(), content->size()), *options);
        // One message, and the grid as it was.
        if (showFirstProblem(shell(), read.problems)) return;
        // Working mutes the row-change hook while the rows are replaced; OperatorControls then
        // runs once at the end.
        Working = true;
        fOperators->setRows(read.rows);
        Working = false;
    } catch (const std::exception& e) {
        // Cleared here too, so an exception cannot leave the hook muted.
        Working = false;
        shell().showException("btnImportOperClick", e.what());
    }
    // Reached after a successful import or an exception. Cancels and shown problems return earlier
    // and leave the buttons as they were.
    OperatorControls();
}

}  // namespace tessel
