#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "app/pages/page.h"
#include "app/pages/record_page_parts.h"
#include "records/article.h"

class QAction;
class QCheckBox;
class QMenu;
class QProgressBar;
class QPushButton;

namespace tessel {

class TArticlesModel;
class TRecordGrid;
class TOperationObserver;

// The Items page: the register's articles in a grid, moved to and from the
// register (read, save, delete: all, a range or the selected rows), CSV
// export and import, and rows pasted from a spreadsheet.
class TItemsPage : public TPage, public TTransferChoice {
    Q_OBJECT
public:
    explicit TItemsPage(TShell& shell, QWidget* parent = nullptr);

    TRecordGrid* dbg_Articles;
    QProgressBar* gProgress;
    QPushButton* bbtnReadItems;
    QPushButton* bbtnSendItems;
    QPushButton* bbtnDelete;
    QPushButton* bbtnClear;
    QPushButton* bbtnStopRead;
    QCheckBox* chbxSkipGaps;
    QPushButton* bbtnExport;
    QPushButton* bbtnImport;
    QPushButton* btnPaste;
    QMenu* pmItems;
    QAction* mniAllItems;
    QAction* mniRangeItems;
    QAction* mniSelectedItems;

    // fdmt_Articles.
    TArticlesModel& fdmt_Articles() { return *fArticles; }
    // A transfer or an import runs; the grid's changes leave the buttons alone.
    bool Working = false;

    void setCommandsEnabled(bool Value) override;
    void connectionChanged(bool connected) override;
    void ArticlesControls();

private:
    void openMenu(QPushButton* button, int action, const char* label);
    void mniAllItemsClick();
    void mniRangeItemsClick();
    void mniSelectedItemsClick();
    // One menu choice as a long operation; exceptions shown with the label.
    void runChoice(const char* label, const std::function<void(TOperationObserver&)>& work);

    void readAll(TOperationObserver& observer);
    void readRange(int from, int to, TOperationObserver& observer);
    void save(const std::vector<Article>& rows, TOperationObserver& observer);
    void deleteAll();
    void deleteRange(int from, int to);
    void deleteSelected(TOperationObserver& observer);

    std::vector<Article> rowsAt(const std::vector<int>& rows) const;
    void deleteCurrentRow();

    void bbtnClearClick();
    void bbtnStopReadClick();
    void bbtnExportClick();
    void bbtnImportClick();
    void btnPasteClick();
    // The export's file: false, with the reason shown, when it was not written.
    bool CreateCSV(const QString& fileName, const std::vector<Article>& rows);

    void information(const QString& text);

    TArticlesModel* fArticles;
};

}  // namespace tessel
