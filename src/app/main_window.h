#pragma once

#include <QMainWindow>
#include <array>
#include <string>
#include <vector>

#include "app/page_table.h"
#include "app/pages/shell.h"
#include "app/ui_language.h"
#include "records/ecr_model.h"

class QAction;
class QLabel;
class QStackedWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessel {

class TConnectPage;

// The main window: the navigation tree on the left, the stack of pages on
// the right, the status bar below, and the shell every page uses. It holds
// no page's logic: it builds the pages from their table and passes the
// connection, the model, F5 and the enabling around an operation on to them.
class TfmMainSRB : public QMainWindow, public TShell {
    Q_OBJECT
public:
    TfmMainSRB(Tdm& dm, TAppDialogs& dialogs, QWidget* parent = nullptr);
    // With other pages than pageTable()'s (the tests put probes in).
    TfmMainSRB(Tdm& dm, TAppDialogs& dialogs, const std::vector<TPageRow>& pages,
               QWidget* parent = nullptr);
    ~TfmMainSRB() override;

    QTreeWidget* jvtvMain_FBH;
    QStackedWidget* jvpl_Root_FBH;
    TConnectPage* connectPage = nullptr;
    // Help > About, and Quit (Ctrl+Q).
    QAction* actAbout = nullptr;
    QAction* actQuit = nullptr;
    // Language > English / Srpski / Српски.
    std::array<QAction*, 3> actLanguage{};

    // The identified model (0 before the first connection, -1 unknown).
    EcrModel ecrModel = EcrModel::TK81R;
    std::string APPDATA_FOLDER;
    std::string LOG_FOLDER;

    // The page a navigation node shows now.
    int nodePage(int node) const { return fNodePage.at(node); }
    QTreeWidgetItem* nodeItem(int node) const;
    TPage* page(int index) const;
    int currentPage() const;
    void showPage(int index);

    // Status bar: panel 0 holds "Status: ", panel 1 the connection state and
    // device errors.
    QString statusPanelText(int panel) const;

    // The shell.
    Tdm& dm() override { return fDm; }
    TAppDialogs& dialogs() override { return fDialogs; }
    bool Connected() const override { return fConnected; }
    bool StatusUpdate(const CommandOutcome& outcome) override;
    void showException(std::string_view label, std::string_view message) override;
    void setStatusPanelText(int panel, const QString& text) override;
    void OpraviControlite(bool Value) override;
    void setNavigationEnabled(bool enabled) override;
    TStopToken& stopToken() override { return fStopToken; }

    // StatusUpdate for what the error container holds now.
    bool StatusUpdate();
    void SetConnected(bool Value);
    void data_Refresh(bool f5pressed);

    // The connection.
    void btnConnectClick();
    bool connectFP();
    void destroyFP();

    // The version, the licence and how to try the tool without a register.
    void showAbout();

    // Puts the language in force at once (window and pages relabeled, nothing
    // typed or read lost), sets register errors to it and stores the choice
    // in the settings file.
    void setLanguage(TUiLanguage language);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A close asked for while the window waits (for the register, or inside
    // a long operation) is kept and carried out when the wait is over.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTree();
    void buildPages(const std::vector<TPageRow>& pages);
    void buildStatusBar();
    void buildMenus();
    void buildLanguageMenu();
    // The menu's check and the error texts follow the language in force.
    void followLanguage();
    // At most the screen's available area; the pages scroll within it.
    void fitToScreen();
    // The wait hook: the window paints (and, while a connection opens, takes
    // input for Cancel) between the slices of a wait; false gives it up.
    bool waitSlice();
    // Inside a wait, an opening or a long operation.
    bool busy() const;
    // The opening in progress: busy cursor, Cancel, fields and tree off.
    void setConnecting(bool connecting);
    // After a command: the link is gone when the transport says so.
    bool linkLost(const CommandOutcome& outcome);
    void connectionLost(const CommandOutcome& outcome);
    void FormCreate();
    void FormShow();
    void applyRegionalSettings();
    void centreOnScreen();
    void nodeSelected(QTreeWidgetItem* item);
    void pageChanged(int index);
    // Command 90 and the model it names: caption, tree redirection, pages.
    bool identifyModel();
    void applyModel(EcrModel model);
    // The connection page shows what the settings file held.
    void showLoadedSettings();

    Tdm& fDm;
    TAppDialogs& fDialogs;
    std::array<QLabel*, 2> sbMessages{};
    std::array<QTreeWidgetItem*, kNodeCount> fNodeItems{};
    std::array<int, kNodeCount> fNodePage{};
    std::array<TPage*, kPageCount> fPages{};
    TStopToken fStopToken;
    bool fConnected = false;
    bool fShown = false;
    bool fConnecting = false;
    bool fCancelRequested = false;
    bool fOperationRunning = false;
    int fWaitDepth = 0;
    // Runs the kept close once the window is no longer busy.
    QTimer* fDeferredClose = nullptr;
};

}  // namespace tessel
