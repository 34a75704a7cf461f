#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "app/pages/page.h"
#include "app/pages/record_page_parts.h"
#include "records/client.h"

class QAction;
class QCheckBox;
class QMenu;
class QProgressBar;
class QPushButton;

namespace tessel {

class TClientsModel;
class TRecordGrid;
class TOperationObserver;
struct RecordTransfer;

// The Clients page: the register's buyers in a grid, moved to and from the
// register (read, save, delete: all, a range or the selected rows) with the
// buyer check before saving, the client file exported and imported, and
// the grid cleared. A "Stop operation" box ends a transfer between clients.
class TClientsPage : public TPage, public TTransferChoice {
    Q_OBJECT
public:
    explicit TClientsPage(TShell& shell, QWidget* parent = nullptr);

    TRecordGrid* dbgClientInfo;
    QProgressBar* gClientsProgress;
    QPushButton* btnReadClientInfo;
    QPushButton* btnWriteClientInfo;
    QPushButton* btnDelClients;
    QPushButton* btnClearClient;
    QPushButton* btnImportClients;
    QPushButton* btnExportClients;
    QCheckBox* chbx_StopClients;
    QMenu* pmClients;
    QAction* mniAllClients;
    QAction* mniFromToClients;
    QAction* mniSelectedClients;

    TClientsModel& fdmt_ClientInfo() { return *fClients; }
    // A transfer runs; the grid's changes leave the buttons alone.
    bool Working = false;

    void setCommandsEnabled(bool Value) override;
    void connectionChanged(bool connected) override;
    void ClientsControls();

private:
    void openMenu(QPushButton* button, int action, const char* label);
    void mniAllClientsClick();
    void mniFromToClientsClick();
    void mniSelectedClientsClick();
    // One menu choice as a long operation; exceptions shown with the label.
    void runChoice(const char* label, const std::function<void(TOperationObserver&)>& work);

    void readClientInfo(TOperationObserver& observer);
    void readClInRange(int from, int to, TOperationObserver& observer);
    // `goOn`: a client the register refuses is shown and the save goes on.
    void saveRows(const std::vector<ClientInfo>& rows, bool goOn, TOperationObserver& observer);
    void DellAllClients();
    void DelClInRange(int from, int to);
    void delSelectedClients(TOperationObserver& observer);
    void showReadOutcome(const RecordTransfer& t);
    void showPosition(const QString& what, int id);

    void btnClearClientClick();
    void btnExportClientsClick();
    void btnImportClientsClick();
    void information(const QString& text);

    TClientsModel* fClients;
};

}  // namespace tessel
