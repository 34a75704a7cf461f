// The window without a register: tree, pages, status bar, connection page,
// the page contract (connection, F5, enabling, long operations), the status
// check, the wheel rule, the dialogs and the start-up steps.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "app/app_startup.h"
#include "app/exception_report.h"
#include "app/pages/connect_page.h"
#include "app/pages/page_operation.h"
#include "app/wheel_to_keys.h"
#include "support/app_fixture.h"
#include "util/version.h"

using namespace tessel;
using tessel::testing::tableWithProbes;
using tessel::testing::TAppFixture;
using tessel::testing::TProbePage;

class ShellTest : public QObject {
    Q_OBJECT
private slots:
    void windowCaptionAndSize();
    void treeNodesPointToTheirPages();
    void stackHoldsItsNamedPages();
    void statusBarPanels();
    void connectionPageDefaultsAndTcpToggle();
    void portListTakesAnyPathAndRefreshes();
    void startsDisconnectedOnTheConnectionPage();
    void statusUpdateSilentCodesAndShowErr_data();
    void statusUpdateSilentCodesAndShowErr();
    void f5ReadsTheShowingPageWhileDisconnected();
    void pagesHearTheConnection();
    void opraviControliteSwitchesOnlyTheShowingPage();
    void longOperationStopsBetweenRecords();
    void showErrOffLastsForTheGuard();
    void mouseWheelMovesGridRowsOnly();
    void helpMenuAboutAndCtrlQ();
    void exceptionReportsCarryTheLabel();
    // Last: the wheel filter it installs stays for the rest of the run.
    void startUpPreparesTheApplication();
};

void ShellTest::windowCaptionAndSize() {
    TAppFixture app;
    app.show();
    TfmMainSRB& w = *app.window;
    QCOMPARE(w.windowTitle(), QStringLiteral("Tessel SRB"));
    // 1024 x 768, unless the screen offers less: then what it offers, and
    // the pages scroll within it.
    const QRect available = w.screen()->availableGeometry();
    const QSize frame = w.frameGeometry().size() - w.size();
    // Worked: with 1366 x 700 available and a frame adding 0 x 30, the bound is 1366 x 670, and
    // boundedTo gives a minimum of 1024 x 670.
    QCOMPARE(w.minimumSize(), QSize(1024, 768).boundedTo(available.size() - frame));
    QCOMPARE(w.size(), w.minimumSize());
    // On failure, prints the frame's size and position so it can be compared with the available
    // area.
    QVERIFY2(available.contains(w.frameGeometry()), qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                                                                   .arg(w.frameGeometry().width())
                                                                   .arg(w.frameGeometry().height())
                                                                   .arg(w.frameGeometry().x())
                                                                   .arg(w.frameGeometry().y())));
    const auto* pageArea = w.findChild<QScrollArea*>(QStringLiteral("pageArea"));
    QVERIFY(pageArea != nullptr);
    // The page stack lives inside a resizable scroll area named pageArea, which is what lets the
    // pages scroll on a small screen.
    QCOMPARE(pageArea->widget(), w.jvpl_Root_FBH);
    QVERIFY(pageArea->widgetResizable());
}

void ShellTest::treeNodesPointToTheirPages() {
    TAppFixture app;
    app.show();
    const struct {
        const char* caption;
        int parent;
        // A parent of -1 marks a top-level node; any other value is the index of the parent node
        // in this table. Backup and restore comes last although its parent is node 0.
        int page;
    } nodes[] = {{"Device setup", -1, 3},
                 {"Date & Logo", 0, 3},
                 {"Communication", 0, 12},
                 {"Parameters & Format", 0, 4},
                 {"Fiscalization", 0, 5},
                 {"Items", -1, 1},
                 {"EJournal", -1, 6},
                 {"Operators", -1, 7},
                 {"Keys", -1, 8},
                 {"Clients", -1, 15},
                 {"Custom command", -1, 17},
                 {"Service", -1, 10},
                 {"Cash in/out", 11, 10},
                 {"Discounts and surcharges", 11, 9},
                 {"Test receipts", 11, 11},
                 {"Connect/Disconnect", -1, 16},
                 {"Backup and restore", 0, 18}};
    int count = 0;
    // The iterator walks every level, so 17 counts children as well as top-level nodes.
    for (QTreeWidgetItemIterator it(app.window->jvtvMain_FBH); *it != nullptr; ++it) ++count;
    QCOMPARE(count, 17);
    for (int node = 0; node < 17; ++node) {
        QTreeWidgetItem* item = app.window->nodeItem(node);
        QVERIFY(item != nullptr);
        QCOMPARE(item->text(0), QString::fromLatin1(nodes[node].caption));
        if (nodes[node].parent < 0)
            QVERIFY(item->parent() == nullptr);
        else
            QCOMPARE(item->parent(), app.window->nodeItem(nodes[node].parent));
        // Any node that has children starts expanded.
        if (item->childCount() > 0) QVERIFY(item->isExpanded());
        QCOMPARE(app.window->nodePage(node), nodes[node].page);
        // Clicking the node shows its page (the device pages are disabled,
        // but still shown).
        app.window->jvtvMain_FBH->setCurrentItem(item);
        QCOMPARE(app.window->currentPage(), nodes[node].page);
    }
}

void ShellTest::stackHoldsItsNamedPages() {
    TAppFixture app;
    // Listed in stack order: the index of each name is its page constant, for example index 10,
    // jvpg_Sub_19_CashINOUT, is the page behind Cash in/out.
    const char* names[] = {"jvpg_Sub__Root_01_Init",
                           "jvpg_Sub__Root_03_Items",
                           "jvpg_Sub__Root_04_Other",
                           "jvpg_Sub_01_Clishe",
                           "jvpg_Sub_03_Params",
                           "jvpg_Sub_06_Fiscalization",
                           "jvpg_Sub_11_KLEN",
                           "jvpg_Sub_15_Operators",
                           "jvpg_Sub_16_Keys",
                           "jvpg_Sub_17_Corrections",
                           "jvpg_Sub_19_CashINOUT",
                           "jvpg_Sub_21_Test",
                           "jvpg_Sub_24_Communication",
                           "jvpg_Sub_22_StockGrp",
                           "jvpg_None",
                           "jvpg_Sub_27_Clients",
                           "jvpg_Connect",
                           "jvpg_Sub__Root_06_Custom",
                           "jvpg_Sub_28_Backup"};
    QCOMPARE(app.window->jvpl_Root_FBH->count(), 19);
    for (int index = 0; index < 19; ++index)
        QCOMPARE(app.window->page(index)->objectName(), QString::fromLatin1(names[index]));
}

void ShellTest::statusBarPanels() {
    TAppFixture app;
    app.show();
    const auto labels = app.window->statusBar()->findChildren<QLabel*>();
    QVERIFY(labels.size() >= 2);
    QCOMPARE(app.window->statusPanelText(0), QStringLiteral("Status: "));
    // The first status panel has a fixed width of 222 pixels and starts with the caption "Status:
    // ".
    QCOMPARE(labels[0]->width(), 222);
    app.window->setStatusPanelText(1, QStringLiteral("x"));
    // Relies on findChildren returning the status labels in panel order.
    QCOMPARE(labels[1]->text(), QStringLiteral("x"));
}

void ShellTest::connectionPageDefaultsAndTcpToggle() {
    TAppFixture app;
    TConnectPage& page = *app.window->connectPage;
    QCOMPARE(page.cbxSPEED->count(), 10);
    const QStringList speeds{"1200",  "2400",  "4800",  "9600",  "14400",
                             "19200", "38400", "56000", "57600", "115200"};
    for (int i = 0; i < speeds.size(); ++i) QCOMPARE(page.cbxSPEED->itemText(i), speeds[i]);
    // Ten speeds with 115200, the last one, selected by default.
    QCOMPARE(page.cbxSPEED->currentText(), QStringLiteral("115200"));
    QCOMPARE(page.cbxCOM->count(), 20);
    QCOMPARE(page.cbxCOM->itemText(19), QStringLiteral("COM 20"));
    // Before show() the first of the twenty COM names is selected.
    // startsDisconnectedOnTheConnectionPage checks the selection after show().
    QCOMPARE(page.cbxCOM->currentIndex(), 0);
    QCOMPARE(page.chbxTCP->text(), QStringLiteral("TCP/IP"));
    QVERIFY(!page.chbxTCP->isChecked());
    QCOMPARE(page.edIPaddr->text(), QString());
    QCOMPARE(page.edPort->text(), QStringLiteral("3999"));
    QCOMPARE(page.edIPaddr->maxLength(), 15);
    QCOMPARE(page.edPort->maxLength(), 15);
    QCOMPARE(page.btnConnect->text(), QStringLiteral("Connect"));
    QVERIFY(page.btnCancel->isHidden());

    // The TCP box switches enabling between the serial fields and the address and port fields.
    // Clicking it twice gives back the serial layout.
    const auto serialOnly = [&](bool serial) {
        QCOMPARE(page.cbxCOM->isEnabled(), serial);
        QCOMPARE(page.btnRefreshPorts->isEnabled(), serial);
        QCOMPARE(page.cbxSPEED->isEnabled(), serial);
        QCOMPARE(page.edIPaddr->isEnabled(), !serial);
        QCOMPARE(page.edPort->isEnabled(), !serial);
    };
    serialOnly(true);
    page.chbxTCP->click();
    serialOnly(false);
    page.chbxTCP->click();
    serialOnly(true);
}

// Any device path can be typed in, and it stays when the ports are looked
// for again without finding it.
void ShellTest::portListTakesAnyPathAndRefreshes() {
    TAppFixture app;
    // An empty device root makes Refresh find no ports, so the list keeps the twenty built-in
    // names.
    app.dm->misc.comPorts().setRootDirectory(app.path("no-devices").toStdString());
    app.show();
    TConnectPage& page = *app.window->connectPage;
    QVERIFY(page.cbxCOM->isEditable());
    QCOMPARE(page.btnRefreshPorts->text(), QStringLiteral("Refresh"));
    page.cbxCOM->setCurrentIndex(3);
    page.btnRefreshPorts->click();
    // A selection made by index, COM 4 at index 3, survives a refresh.
    QCOMPARE(page.cbxCOM->currentText(), QStringLiteral("COM 4"));
    const QString typed = QStringLiteral("/dev/serial/by-id/usb-Tessel_SRB-if00");
    page.cbxCOM->lineEdit()->clear();
    QTest::keyClicks(page.cbxCOM->lineEdit(), typed);
    page.btnRefreshPorts->click();
    QCOMPARE(page.cbxCOM->currentText(), typed);
    // The typed path is kept as the current text but is never added as an entry of the list.
    QCOMPARE(page.cbxCOM->findText(typed), -1);  // typed, not added to the ports found
}

void ShellTest::startsDisconnectedOnTheConnectionPage() {
    TAppFixture app;
    app.show();
    TfmMainSRB& w = *app.window;
    QVERIFY(!w.Connected());
    QCOMPARE(w.currentPage(), static_cast<int>(pgConnect));
    QVERIFY(w.connectPage->btnConnect->isEnabled());
    QVERIFY(w.jvtvMain_FBH->isEnabled());
    // The port list (discovered ports, or the twenty names) has its second
    // entry selected, or its only one.
    QCOMPARE(w.connectPage->cbxCOM->currentIndex(), w.connectPage->cbxCOM->count() > 1 ? 1 : 0);
    // Device pages are disabled until a connection is made. Items, Operators, Clients and the
    // connection page stay usable offline.
    for (int index :
         {pgClishe, pgParams, pgFiscalization, pgKLEN, pgCommunication, pgCustom, pgKeys})
        QVERIFY2(!w.page(index)->isEnabled(), qPrintable(w.page(index)->objectName()));
    for (int index : {pgItems, pgOperators, pgClients, pgConnect})
        QVERIFY(w.page(index)->isEnabled());
    // The working folders are named, not made: with logging off a run
    // leaves the home, data and documents folders as they were.
    QCOMPARE(QString::fromStdString(w.APPDATA_FOLDER), app.path("data/Tessel/SRB/"));
    QCOMPARE(QString::fromStdString(w.LOG_FOLDER), app.path("documents/Tessel/SRB/"));
    // Lists hidden entries too, so even a dot-folder created in the fixture's folder would fail
    // this check.
    QCOMPARE(QDir(app.path(".")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());

    // Connected, every push button comes back; disconnected again, all but
    // the connect button go.
    auto* extra = new QPushButton(QStringLiteral("probe"), w.page(pgItems));
    // Enabling reaches a button added after the window was built, so it works from the widgets
    // present at the time of the call.
    w.SetConnected(true);
    QVERIFY(extra->isEnabled());
    QVERIFY(w.page(pgClishe)->isEnabled());
    QCOMPARE(w.connectPage->btnConnect->text(), QStringLiteral("Disconnect"));
    w.SetConnected(false);
    QVERIFY(!extra->isEnabled());
    // Disconnecting disables the extra button but keeps Connect enabled, so the person can
    // reconnect.
    QVERIFY(w.connectPage->btnConnect->isEnabled());
}

void ShellTest::statusUpdateSilentCodesAndShowErr_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("showErr");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<bool>("panelFilled");
    // The panel starts as "old". Rows with panelFilled false expect an empty panel, so
    // StatusUpdate clears it in those cases.
    QTest::newRow("success") << 0 << true << true << 0 << false;
    // These two codes give false with neither a box nor panel text.
    QTest::newRow("absent article") << -111004 << true << false << 0 << false;
    QTest::newRow("absent client") << -106000 << true << false << 0 << false;
    // The same error goes to a box when ShowErr is true and to the status panel when it is false,
    // never to both.
    QTest::newRow("error in a box") << -33017 << true << false << 1 << false;
    QTest::newRow("error in the status bar") << -33017 << false << false << 0 << true;
}

void ShellTest::statusUpdateSilentCodesAndShowErr() {
    QFETCH(int, code);
    QFETCH(bool, showErr);
    QFETCH(bool, result);
    QFETCH(int, boxes);
    QFETCH(bool, panelFilled);
    TAppFixture app;
    app.window->setStatusPanelText(1, QStringLiteral("old"));
    app.window->ShowErr = showErr;
    app.dm->err_.setLastErrorCode(code);
    QCOMPARE(app.window->StatusUpdate(), result);
    QCOMPARE(app.dialogs.messages().requests().size(), static_cast<size_t>(boxes));
    const QString message = QString::fromStdString(app.dm->err_.LastErrorMessage());
    QVERIFY(!message.isEmpty());
    if (boxes > 0) {
        const TDialogRequest& box = app.dialogs.messages().requests().front();
        QCOMPARE(QString::fromStdString(box.text), message);
        QCOMPARE(box.title, std::string());
        QCOMPARE(box.icon, TDialogIcon::None);
        // The error box has no title, no icon and only an OK button.
        QCOMPARE(box.buttons, TDialogButtons::Ok);
    }
    QCOMPARE(app.window->statusPanelText(1), panelFilled ? message : QString());
}

void ShellTest::f5ReadsTheShowingPageWhileDisconnected() {
    TAppFixture app(tableWithProbes({pgOperators, pgItems}));
    app.show();
    TProbePage& operators = app.probe(pgOperators);
    TProbePage& items = app.probe(pgItems);
    app.window->showPage(pgOperators);
    // A probe page counts its reads. While disconnected, changing page reads nothing.
    QCOMPARE(operators.reads, 0);  // not connected: a page change reads nothing
    QTest::keyClick(app.window->jvtvMain_FBH, Qt::Key_F5);
    QCOMPARE(operators.reads, 1);
    app.window->showPage(pgItems);
    // F5 reads the page on show whatever widget has focus, the tree or a field on another page,
    // and leaves other pages' counts alone.
    QTest::keyClick(app.window->connectPage->edPort, Qt::Key_F5);
    QCOMPARE(items.reads, 1);
    QCOMPARE(operators.reads, 1);
    // Connected, showing a page reads it at once.
    app.window->SetConnected(true);
    app.window->showPage(pgOperators);
    // Once connected, showing a page reads it at once without F5.
    QCOMPARE(operators.reads, 2);
}

void ShellTest::pagesHearTheConnection() {
    TAppFixture app(tableWithProbes({pgItems, pgClients}));
    app.show();
    TfmMainSRB& w = *app.window;
    // The first show starts disconnected, and every page hears it.
    QCOMPARE(app.probe(pgItems).connections, std::vector<bool>{false});
    w.SetConnected(true);
    w.SetConnected(false);
    // The clients probe heard the first show's false and then each later change: false, true,
    // false.
    QCOMPARE(app.probe(pgClients).connections, (std::vector<bool>{false, true, false}));
    QVERIFY(!w.Connected());
}

void ShellTest::opraviControliteSwitchesOnlyTheShowingPage() {
    TAppFixture app(tableWithProbes({pgItems, pgClients}));
    TfmMainSRB& w = *app.window;
    TProbePage& items = app.probe(pgItems);
    TProbePage& clients = app.probe(pgClients);

    w.showPage(pgItems);
    w.OpraviControlite(false);
    w.OpraviControlite(true);
    // Only the page on show hears the command switch, so the clients probe records nothing.
    QCOMPARE(items.commandsEnabled, (std::vector<bool>{false, true}));
    QVERIFY(clients.commandsEnabled.empty());

    // A page that is not built yet has no commands: its buttons stay as they are.
    auto* placed = new QPushButton(w.page(pgOperators));
    w.showPage(pgOperators);
    w.OpraviControlite(false);
    // The operators page is not a probe, and a button placed on it stays enabled when commands are
    // switched off.
    QVERIFY(placed->isEnabled());

    w.showPage(pgConnect);
    w.OpraviControlite(false);
    // On the connection page the switch leaves Connect usable, and it does not reach the items
    // page, which keeps two entries.
    QVERIFY(w.connectPage->btnConnect->isEnabled());
    QCOMPARE(items.commandsEnabled.size(), size_t{2});
}

void ShellTest::longOperationStopsBetweenRecords() {
    TAppFixture app(tableWithProbes({pgItems}));
    app.show();
    TfmMainSRB& w = *app.window;
    TProbePage& page = app.probe(pgItems);
    auto* gauge = new QProgressBar(&page);
    auto* stop = new QPushButton(QStringLiteral("Stop"), &page);
    // The Stop button requests a stop through the page's shell. The page shares its stop token
    // with the window, which the final poll checks.
    QObject::connect(stop, &QPushButton::clicked, [&] { page.pageShell().stopToken().request(); });
    w.showPage(pgItems);
    // A Stop left over from an earlier run does not end the next one.
    w.stopToken().request();

    int done = 0;
    {
        // The operation object disables the tree and the page's commands while it exists and gives
        // both back when it is destroyed at the closing brace.
        TPageOperation operation(page.pageShell(), gauge, true);
        QVERIFY(!w.jvtvMain_FBH->isEnabled());
        QCOMPARE(page.commandsEnabled, std::vector<bool>{false});
        // Sets the gauge maximum to 10, which is checked after the loop.
        operation.progressStart(10, 0);
        // A loop as an engine runs it: poll, one record, advance.
        for (int record = 1; record <= 10; ++record) {
            if (operation.stopRequested()) break;
            ++done;
            operation.progressStep();
            // The click arrives as input, while the third record is sent.
            if (record == 3)
                QMetaObject::invokeMethod(stop, &QPushButton::click, Qt::QueuedConnection);
        }
    }
    // Worked: records 1 to 3 are done, the click is queued during record 3, and record 4's poll
    // sees the stop. The result is 3 done and a gauge at 3 of 10.
    QCOMPARE(done, 3);
    QCOMPARE(gauge->maximum(), 10);
    QCOMPARE(gauge->value(), 3);
    QVERIFY(w.jvtvMain_FBH->isEnabled());
    QCOMPARE(page.commandsEnabled, (std::vector<bool>{false, true}));
    // The poll that saw the request took it.
    QVERIFY(!w.stopToken().poll());
}

void ShellTest::showErrOffLastsForTheGuard() {
    TAppFixture app;
    TfmMainSRB& w = *app.window;
    app.dm->err_.setLastErrorCode(-33017);
    {
        // The guard sets ShowErr to false for its lifetime and then restores the value it found.
        TShowErrOff quiet(w);
        // While silenced, the error goes to status panel 1 instead of a box. The check after the
        // guard shows the panel text, and no box was requested.
        QVERIFY(!w.StatusUpdate());
        { TShowErrOff nested(w); }
        QVERIFY(!w.ShowErr);  // an inner guard gives back what it found
    }
    QVERIFY(w.ShowErr);
    QCOMPARE(app.dialogs.messages().requests().size(), size_t{0});
    QCOMPARE(w.statusPanelText(1), QString::fromStdString(app.dm->err_.LastErrorMessage()));
    // With the guard gone, the same error opens a box.
    QVERIFY(!w.StatusUpdate());
    QCOMPARE(app.dialogs.messages().requests().size(), size_t{1});
}

// The wheel moves the rows of the grid it is turned over, focused or not;
// over empty space or a list it changes no value, least of all the focused
// speed list's.
void ShellTest::mouseWheelMovesGridRowsOnly() {
    TWheelToArrowKeys wheel;
    // Installed on the application for this test only and removed at its end, so other tests see
    // plain wheel behaviour.
    qApp->installEventFilter(&wheel);
    const auto turn = [](QWidget* over, int delta) {
        // The angle delta is (0, delta), and 120 is one standard notch. The event is sent straight
        // to the widget, with no window-system input involved.
        QWheelEvent event(QPointF(2, 2), over->mapToGlobal(QPointF(2, 2)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &event);
    };

    TAppFixture app;
    app.show();
    app.window->activateWindow();
    // The window must be active for setFocus to make the speed list the focus widget checked next.
    QVERIFY(QTest::qWaitForWindowActive(app.window.get()));
    TConnectPage& page = *app.window->connectPage;
    page.cbxSPEED->setFocus();
    QCOMPARE(QApplication::focusWidget(), page.cbxSPEED);
    const int port = page.cbxCOM->currentIndex();
    for (int delta : {120, -120}) {
        turn(&page, delta);
        turn(page.cbxCOM, delta);
        turn(page.cbxSPEED, delta);
    }
    QCOMPARE(page.cbxSPEED->currentText(), QStringLiteral("115200"));
    // Turning over the page, the port list and the focused speed list changes neither selection,
    // whichever way the wheel turns.
    QCOMPARE(page.cbxCOM->currentIndex(), port);

    QStandardItemModel model(5, 2);
    QTableView grid;
    grid.setModel(&model);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setCurrentIndex(model.index(2, 0));
    turn(grid.viewport(), -120);
    // Worked: one notch down (-120) moves the current row from 2 to 3, and two notches up then
    // move it to 1. Each notch moves one row.
    QCOMPARE(grid.currentIndex().row(), 3);
    turn(grid.viewport(), 120);
    turn(grid.viewport(), 120);
    QCOMPARE(grid.currentIndex().row(), 1);
    qApp->removeEventFilter(&wheel);
}

void ShellTest::helpMenuAboutAndCtrlQ() {
    TAppFixture app;
    app.show();
    TfmMainSRB& w = *app.window;
    QStringList menus;
    for (const QAction* menu : w.menuBar()->actions()) menus << menu->text();
    QCOMPARE(menus, (QStringList{QStringLiteral("&File"), QStringLiteral("&Language"),
                                 QStringLiteral("&Help")}));
    QCOMPARE(w.actAbout->text(), QStringLiteral("&About"));
    w.actAbout->trigger();
    const auto& boxes = app.dialogs.messages().requests();
    QCOMPARE(boxes.size(), size_t{1});
    QCOMPARE(QString::fromStdString(boxes[0].title), QStringLiteral("About Tessel SRB"));
    const QString about = QString::fromStdString(boxes[0].text);
    // The About box text must contain the version string, a licence line and the simulator start
    // hint.
    for (const QString& part :
         {QStringLiteral("Version ") + QString::fromLatin1(versionText()),
          QStringLiteral("Licence: "), QStringLiteral("tessel-config --simulator")})
        QVERIFY2(about.contains(part), qPrintable(about));

    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(w.jvtvMain_FBH, Qt::Key_Q, Qt::ControlModifier);
    // Ctrl+Q on the active window closes it, leaving it not visible.
    QVERIFY(!w.isVisible());
}

void ShellTest::exceptionReportsCarryTheLabel() {
    // The report is "Exception in method \"<label>\":" followed by the text, with no space after
    // the colon.
    QCOMPARE(QString::fromStdString(exceptionReport("FormShow", "getFolders:disk full")),
             QStringLiteral("Exception in method \"FormShow\":getFolders:disk full"));
    // An inner operation puts its label in front and raises again.
    try {
        try {
            throw std::runtime_error("boom");
        } catch (const std::exception& e) {
            // ELabelled joins its label and the inner text with no separator, so "readOneArticle"
            // and "boom" become "readOneArticleboom".
            throw ELabelled("readOneArticle", e.what());
        }
    } catch (const std::exception& e) {
        QCOMPARE(QString::fromStdString(exceptionReport("bbtnReadItemsClick", e.what())),
                 QStringLiteral("Exception in method \"bbtnReadItemsClick\":readOneArticleboom"));
    }
}

void ShellTest::startUpPreparesTheApplication() {
    // Sets the application name and the fusion style, and leaves the wheel filter as a child of
    // qApp. That filter outlives the test, which is why this slot is declared last.
    prepareApplication(*qApp);
    QCOMPARE(QApplication::applicationName(), QStringLiteral("tessel-config"));
    QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
    QVERIFY(qApp->findChild<TWheelToArrowKeys*>() != nullptr);
}

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
