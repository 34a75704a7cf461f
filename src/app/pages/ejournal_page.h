#pragma once

#include <QElapsedTimer>

#include "app/pages/page.h"
#include "records/journal_transfer.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace tessel {

class TJournalView;

// "EJournal": documents of the electronic journal by number or by period
// into a view, saved to a text file, or printed by the register. The
// download runs on the window thread; between two lines the window repaints
// and takes a click on "Stop read".
class TEJournalPage : public TPage {
    Q_OBJECT
public:
    explicit TEJournalPage(TShell& shell, QWidget* parent = nullptr);

    QDateEdit* dtpKLstartDate;
    QTimeEdit* dtpKLstartTime;
    QDateEdit* dtpKLtoDate;
    QTimeEdit* dtpKLtoTime;
    QCheckBox* chbxKLrangeBynum;
    QLabel* lbFromNo;
    QLabel* lbToNo;
    QLineEdit* edKLfromNo;
    QLineEdit* edKLtoNo;
    QPushButton* bbtnGetKLEN;
    QPushButton* btnPrintEJ;
    QPushButton* bbtnStopKLdate;
    QPushButton* bbtnSaveKLtoFile;
    TJournalView* mmo_KLEN;

    void setCommandsEnabled(bool Value) override;
    void connectionChanged(bool connected) override;

private:
    void chbxKLrangeBynumClick();
    // "Read EJ" and "Print EJ".
    void download(TJournalAction action);
    void getKLENbyNum(int from, int to, TJournalAction action, TOperationObserver& observer);
    JournalTransfer downloadRange(int from, int to, TJournalAction action,
                                  TOperationObserver& observer);
    void getKLENbyDate(TJournalAction action, TOperationObserver& observer);
    void bbtnStopKLdateClick();
    void bbtnSaveKLtoFileClick();
    void showProgress(const TJournalProgress& progress);
    // Where a download that did not run to its end stopped, and why.
    void showEnd(const JournalTransfer& transfer);
    void information(const QString& text);

    QElapsedTimer fProgressShown;
};

}  // namespace tessel
