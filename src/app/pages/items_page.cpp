/*
 * Builds the items page: an article grid backed by TArticlesModel, with buttons to read, save and
 * delete articles on the register and to export, import and paste. Read, Save and Delete each
 * store an action code in PopActionItems and open the shared pmItems menu. The menu entry picked
 * then dispatches on that code through runChoice, which runs the work under runTransfer with
 * gProgress and enables Stop. Working marks a running transfer or import: while it is set, row
 * changes do not recompute the buttons, and setCommandsEnabled locks the grid. ArticlesControls
 * derives the export, clear and save states from the row count and the connection.
 */
#include "app/pages/items_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/app_dialogs.h"
#include "app/dm.h"
#include "app/pages/articles_model.h"
#include "app/pages/line_edit_delegate.h"
#include "app/pages/named_widget.h"
#include "app/pages/page_operation.h"
#include "app/pages/record_file_texts.h"
#include "app/pages/record_files.h"
#include "app/pages/record_grid.h"
#include "app/pages/record_page_parts.h"
#include "app/pages/select_dialog.h"
#include "app/pages/shell.h"
#include "records/article_csv.h"
#include "records/article_transfer.h"

namespace tessel {

TItemsPage::TItemsPage(TShell& shell, QWidget* parent)
    : TPage(shell, TAccess::Always, parent),
      dbg_Articles(named(new TRecordGrid, "dbg_Articles")),
      gProgress(named(new QProgressBar, "gProgress")),
      bbtnReadItems(named(new QPushButton(tr("Read...")), "bbtnReadItems")),
      bbtnSendItems(named(new QPushButton(tr("Save...")), "bbtnSendItems")),
      bbtnDelete(named(new QPushButton(tr("Delete...")), "bbtnDelete")),
      bbtnClear(named(new QPushButton(tr("Clear")), "bbtnClear")),
      bbtnStopRead(named(new QPushButton(tr("Stop")), "bbtnStopRead")),
      chbxSkipGaps(named(new QCheckBox(tr("Skip gaps")), "chbxSkipGaps")),
      bbtnExport(named(new QPushButton(tr("Export...")), "bbtnExport")),
      bbtnImport(named(new QPushButton(tr("Import...")), "bbtnImport")),
      btnPaste(named(new QPushButton(tr("Paste from Excel")), "btnPaste")),
      pmItems(named(new QMenu(this), "pmItems")),
      mniAllItems(pmItems->addAction(tr("All"))),
      mniRangeItems(pmItems->addAction(tr("From... To..."))),
      mniSelectedItems(pmItems->addAction(tr("Selected in grid"))),
      fArticles(new TArticlesModel(this)) {
    mniAllItems->setObjectName(QStringLiteral("mniAllItems"));
    mniRangeItems->setObjectName(QStringLiteral("mniRangeItems"));
    mniSelectedItems->setObjectName(QStringLiteral("mniSelectedItems"));
    // Starts disabled until openTransferMenu sets it for the menu being opened.
    mniSelectedItems->setEnabled(false);
    chbxSkipGaps->setToolTip(
        tr("Reading all articles asks the register for the next programmed one instead of "
           "reading every number"));

    dbg_Articles->setModel(fArticles);
    dbg_Articles->horizontalHeader()->setSectionsMovable(false);
    // A fixed row height of 22 pixels.
    dbg_Articles->verticalHeader()->setDefaultSectionSize(22);
    // Currency cells take digits and "." only while typed.
    auto* currency = new TLineEditDelegate(
        [](QLineEdit& line, const QModelIndex&) {
            line.setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9.]*")), &line));
        },
        dbg_Articles);
    // One delegate instance, owned by the grid, serves every column whose field kind is Currency.
    for (int column = 0; column < kArticleFieldCount; ++column) {
        if (articleFieldInfo(TArticlesModel::fieldOf(column)).kind == FieldKind::Currency)
            dbg_Articles->setItemDelegateForColumn(column, currency);
    }
    // Appends a default row and makes its first cell current. For example, with 3 rows the new row
    // has index 3.
    connect(dbg_Articles, &TRecordGrid::insertRequested, this, [this] {
        fArticles->appendDefault();
        dbg_Articles->setCurrentIndex(fArticles->index(fArticles->rowCount() - 1, 0));
    });
    connect(dbg_Articles, &TRecordGrid::deleteRequested, this, &TItemsPage::deleteCurrentRow);

    auto* buttons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{bbtnReadItems, bbtnSendItems, bbtnDelete,
                                                      bbtnClear, bbtnStopRead, chbxSkipGaps})
        buttons->addWidget(w);
    buttons->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{bbtnExport, bbtnImport, btnPaste})
        buttons->addWidget(w);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(gProgress);
    layout->addWidget(dbg_Articles, 1);

    // All three buttons open the same menu. Only the action code and the label used in reports
    // differ.
    connect(bbtnReadItems, &QPushButton::clicked, this,
            [this] { openMenu(bbtnReadItems, paRead, "bbtnReadItemsClick"); });
    connect(bbtnSendItems, &QPushButton::clicked, this,
            [this] { openMenu(bbtnSendItems, paSave, "bbtnSendItemsClick"); });
    connect(bbtnDelete, &QPushButton::clicked, this,
            [this] { openMenu(bbtnDelete, paDelete, "bbtnDeleteClick"); });
    connect(mniAllItems, &QAction::triggered, this, &TItemsPage::mniAllItemsClick);
    connect(mniRangeItems, &QAction::triggered, this, &TItemsPage::mniRangeItemsClick);
    connect(mniSelectedItems, &QAction::triggered, this, &TItemsPage::mniSelectedItemsClick);
    connect(bbtnClear, &QPushButton::clicked, this, &TItemsPage::bbtnClearClick);
    connect(bbtnStopRead, &QPushButton::clicked, this, &TItemsPage::bbtnStopReadClick);
    connect(bbtnExport, &QPushButton::clicked, this, &TItemsPage::bbtnExportClick);
    connect(bbtnImport, &QPushButton::clicked, this, &TItemsPage::bbtnImportClick);
    connect(btnPaste, &QPushButton::clicked, this, &TItemsPage::btnPasteClick);

    // The table hooks: the buttons follow the rows unless a transfer runs.
    onRowsChanged(*fArticles, *this, [this] {
        if (!Working) ArticlesControls();
    });
    // Sets the buttons for the empty grid at start.
    ArticlesControls();
}

// Value false means an operation is running, so Working is set and the grid is locked. Stop is
// switched off, and runChoice turns it on only inside the work.
void TItemsPage::setCommandsEnabled(bool Value) {
    // Without a connection the transfers stay off after a file operation.
    for (QPushButton* b : {bbtnReadItems, bbtnSendItems, bbtnDelete})
        b->setEnabled(Value && shell().Connected());
    for (QPushButton* b : {bbtnClear, bbtnExport, bbtnImport}) b->setEnabled(Value);
    Working = !Value;
    // The transfers hold rows by position.
    dbg_Articles->setLocked(Working);
    bbtnStopRead->setEnabled(false);
}

// Import and paste do not need the register, so they come back on whatever the connection.
// ArticlesControls then settles export, clear and save.
void TItemsPage::connectionChanged(bool connected) {
    TPage::connectionChanged(connected);
    bbtnStopRead->setEnabled(false);
    bbtnImport->setEnabled(true);
    btnPaste->setEnabled(true);
    ArticlesControls();
}

void TItemsPage::ArticlesControls() {
    // An open cell editor counts as a row, so export and clear stay on while the first row is
    // being typed into an otherwise empty grid.
    const bool hasRows = fArticles->rowCount() > 0 || dbg_Articles->editing();
    bbtnExport->setEnabled(hasRows);
    bbtnClear->setEnabled(hasRows);
    bbtnSendItems->setEnabled(hasRows && shell().Connected());
    bbtnStopRead->setEnabled(false);
}

// The code is stored before the menu opens, because the menu handlers read PopActionItems later to
// know which button opened it.
void TItemsPage::openMenu(QPushButton* button, int action, const char* label) {
    PopActionItems = action;
    openTransferMenu(shell(), label, *pmItems, *mniSelectedItems, *button, *dbg_Articles,
                     action == paRead);
}

void TItemsPage::runChoice(const char* label,
                           const std::function<void(TOperationObserver&)>& work) {
    // Stop is enabled inside the work, so it is on only while the work runs. ArticlesControls
    // afterwards turns it off and recomputes the other buttons.
    runTransfer(shell(), gProgress, label, [&](TOperationObserver& observer) {
        bbtnStopRead->setEnabled(true);
        work(observer);
    });
    ArticlesControls();
}

// "All" reads every article, saves a copy of every grid row, or deletes all articles.
void TItemsPage::mniAllItemsClick() {
    runChoice("mniAllItemsClick", [this](TOperationObserver& observer) {
        switch (PopActionItems) {
            case paRead:
                readAll(observer);
                break;
            case paSave:
                save(std::vector<Article>(fArticles->rows()), observer);
                break;
            case paDelete:
                // deleteAll is given no observer, so Stop is turned back off for it.
                bbtnStopRead->setEnabled(false);
                deleteAll();
                break;
        }
    });
}

void TItemsPage::mniRangeItemsClick() {
    // Asks for a PLU range. A cancelled dialog leaves everything unchanged.
    const auto range = chooseRange(shell().dm().misc, window());
    if (!range) return;
    const auto [from, to] = *range;
    runChoice("mniRangeItemsClick", [this, from, to](TOperationObserver& observer) {
        switch (PopActionItems) {
            case paRead:
                readRange(from, to, observer);
                break;
            case paSave: {
                // Collects the positions of the rows whose PLU lies in the range, then copies
                // those articles for the save.
                std::vector<int> rows;
                for (const std::size_t row : rowsInRange(fArticles->rows(), from, to))
                    rows.push_back(static_cast<int>(row));
                save(rowsAt(rows), observer);
                break;
            }
            case paDelete:
                deleteRange(from, to);
                break;
        }
    });
}

// Only save and delete act from this entry. With the read code, the work does nothing.
void TItemsPage::mniSelectedItemsClick() {
    runChoice("mniSelectedItemsClick", [this](TOperationObserver& observer) {
        if (PopActionItems == paSave) save(rowsAt(selectedGridRows(*dbg_Articles)), observer);
        if (PopActionItems == paDelete) deleteSelected(observer);
    });
}

// The grid is emptied first, so it holds only what this read returns. Each article is appended as
// it arrives.
void TItemsPage::readAll(TOperationObserver& observer) {
    fArticles->clear();
    const ArticleTransfer t = readAllArticles(
        shell().dm().fDevice, observer, [this](Article&& a) { fArticles->append(std::move(a)); },
        {chbxSkipGaps->isChecked()});
    shell().StatusUpdate(t.outcome);
}

void TItemsPage::readRange(int from, int to, TOperationObserver& observer) {
    fArticles->clear();
    const ArticleTransfer t =
        readArticleRange(shell().dm().fDevice, from, to, observer,
                         [this](Article&& a) { fArticles->append(std::move(a)); });
    shell().StatusUpdate(t.outcome);
}

// A refused row raises an alert naming it and skips StatusUpdate. "Saved" is shown only for a
// completed transfer.
void TItemsPage::save(const std::vector<Article>& rows, TOperationObserver& observer) {
    const ArticleTransfer t = saveArticles(shell().dm().fDevice, rows, observer);
    if (t.refused) {
        shell().dm().misc.show_MyAlert(rowRefusalText(*t.refused, tr("PLU").toStdString()));
        return;
    }
    shell().StatusUpdate(t.outcome);
    if (t.completed()) information(QString::fromStdString(shell().msg_DataSavedToEcr()));
}

// Asks first, under the caption "WARNING!". The grid is emptied only after the register confirms
// the delete.
void TItemsPage::deleteAll() {
    const bool yes = shell().dm().misc.myQuestion_Boolean(
        tr("Delete all items, are you sure?").toStdString(), tr("WARNING!").toStdString(),
        TMiscDialogTypes::qstn_YesNo_SBtn);
    if (!yes) return;
    const ArticleTransfer t = deleteAllArticles(shell().dm().fDevice);
    if (!shell().StatusUpdate(t.outcome)) return;
    fArticles->clear();
    information(tr("Items deleted."));
}

// No question is asked here. Local rows with PLUs from `from` to `to` are removed only after the
// register succeeds.
void TItemsPage::deleteRange(int from, int to) {
    const ArticleTransfer t = deleteArticleRange(shell().dm().fDevice, from, to);
    if (!shell().StatusUpdate(t.outcome)) return;
    fArticles->removePluRange(from, to);
    information(tr("Items deleted."));
}

// The helper is given the PLU of each selected row and a device call that reports each deleted PLU
// through the callback.
void TItemsPage::deleteSelected(TOperationObserver& observer) {
    const ArticleTransfer t = deleteSelectedGridRows(
        *fArticles, *dbg_Articles, [](const Article& a) { return a.PLU; },
        [&](const std::vector<int>& plus, const std::function<void(int)>& deleted) {
            return deleteArticles(shell().dm().fDevice, plus, observer, deleted);
        });
    shell().StatusUpdate(t.outcome);
    if (t.completed()) information(tr("Items deleted."));
}

// Copies the articles at the given positions, in the order given. Each position must be a valid
// row.
std::vector<Article> TItemsPage::rowsAt(const std::vector<int>& rows) const {
    std::vector<Article> articles;
    for (const int row : rows) articles.push_back(fArticles->rows()[static_cast<std::size_t>(row)]);
    return articles;
}

// Deletes only from the grid, never from the register, and only after a Yes.
void TItemsPage::deleteCurrentRow() {
    const QModelIndex current = dbg_Articles->currentIndex();
    if (!current.isValid()) return;
    if (shell().dm().misc.myQuestion(tr("Delete record?").toStdString(), "",
                                     TMiscDialogTypes::qstn_YesNo_FBtn) == kDialogYes)
        fArticles->removeRow(current.row());
}

void TItemsPage::bbtnClearClick() {
    fArticles->clear();
    ArticlesControls();
}

// Signals the shared stop token and turns the button off, so it is signalled once.
void TItemsPage::bbtnStopReadClick() {
    shell().stopToken().request();
    bbtnStopRead->setEnabled(false);
}

void TItemsPage::information(const QString& text) {
    shell().dm().misc.show_MyInfo(text.toStdString());
}

// Selected rows are sorted, so the file follows grid order. Otherwise rows are taken when "All" is
// checked or their PLU lies within the range, both ends included: 10 to 20 keeps PLUs 10 and 20.
void TItemsPage::bbtnExportClick() {
    try {
        TfmSelect& dialog = selectDialog(shell().dm().misc, window());
        dialog.showChoices(true);
        const bool chosen = execSelect(dialog);
        std::vector<int> rows;
        if (dialog.rbtn_Selected->isChecked()) {
            rows = selectedGridRows(*dbg_Articles);
            std::sort(rows.begin(), rows.end());
        } else {
            const auto range = dialog.range();
            const bool all = dialog.rbtn_All->isChecked();
            for (int row = 0; row < fArticles->rowCount(); ++row) {
                const int plu = fArticles->rows()[static_cast<std::size_t>(row)].PLU;
                if (all || (range && plu >= range->first && plu <= range->second))
                    rows.push_back(row);
            }
        }
        // The next export starts with "1" in both edits again.
        discardSelectDialog();
        // The rows are gathered before this check, but nothing is written when the dialog was
        // cancelled.
        if (!chosen) return;
        const QString fileName = shell().dialogs().saveFileName(
            tr("Export"), tr("CSV files (*.csv)"), QStringLiteral(".csv"));
        if (fileName.isEmpty()) return;
        if (wrongFileName(fileName)) information(tr("Wrong file name."));
        if (CreateCSV(fileName, rowsAt(rows)))
            information(tr("Successful export to: ") + QStringLiteral("\r\n") + fileName);
    } catch (const std::exception& e) {
        shell().showException("bbtnExportClick", e.what());
    }
}

// The progress bar goes from 0 to the full row count only after the file is written. A failed
// write returns false and leaves the bar at 0.
bool TItemsPage::CreateCSV(const QString& fileName, const std::vector<Article>& rows) {
    TPageOperation operation(shell(), gProgress, /*lockNavigation=*/false);
    operation.progressStart(static_cast<int>(rows.size()), 0);
    const std::string text = articlesCsv(rows);
    if (!writeExportFile(shell(), fileName, text, "TSelf.CreateCSV")) return false;
    operation.progressStart(static_cast<int>(rows.size()), static_cast<int>(rows.size()));
    return true;
}

void TItemsPage::bbtnImportClick() {
    try {
        const auto content = chooseImportFile(shell(), fArticles->rowCount() > 0, "importFromCsv");
        if (!content) return;
        const auto options = importOptions(shell(), *content);
        if (!options) return;
        const ArticleImport read =
            importArticles(std::string_view(content->data(), content->size()), *options);
        // One message, and the grid as it was.
        if (showFirstProblem(shell(), read.problems)) return;
        // Working suppresses the row hook while the rows are replaced, so the buttons are
        // recomputed once, at the end.
        Working = true;
        fArticles->setRows(read.rows);
        Working = false;
        showWarnings(shell(), read.warnings);
    } catch (const std::exception& e) {
        // Working is cleared here as well, so a throw from setRows cannot leave it set.
        Working = false;
        shell().showException("bbtnImportClick", e.what());
    }
    // Runs on every path, including cancel and error, so the buttons match the grid.
    ArticlesControls();
}

// Pasted articles are added after the existing rows rather than replacing them.
void TItemsPage::btnPasteClick() {
    fArticles->appendRows(pastedArticles(shell().dialogs().clipboardText().toStdString()));
}

}  // namespace tessel
