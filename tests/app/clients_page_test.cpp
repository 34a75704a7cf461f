// The Clients page: its buttons and menu, the client file, the buyer check
// and its transfers against the in-process register.
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/pages/clients_model.h"
#include "app/pages/clients_page.h"
#include "app/pages/record_grid.h"
#include "app/pages/select_dialog.h"
#include "support/sim_fixture.h"
#include "util/code_page.h"

using namespace tessel;
using tessel::testing::TAppFixture;
using tessel::testing::TSimAppFixture;

namespace {

// Every test reaches the page through this helper, so the reference it returns lives inside that
// test's own fixture and must not be kept beyond it.
TClientsPage& clientsPage(TAppFixture& app) {
    return app.shownPage<TClientsPage>(pgClients);
}

// Writes clients straight into the simulator's register state without going through the page, each
// named "Kupac <id>" with fields "101" and "201"; an id already present is overwritten by the
// assignment, so {1, 3} yields "Kupac 1" and "Kupac 3".
void program(sim::Simulator& simulator, std::initializer_list<int> ids) {
    simulator.registerState().update([&](sim::RegisterState& s) {
        for (const int id : ids) s.clients[id] = {"Kupac " + std::to_string(id), "101", "201"};
    });
}

// Collects the ids in the order the register's container hands them back; the tests compare with
// ascending lists, so they rely on that order.
std::vector<int> registerIds(sim::Simulator& simulator) {
    std::vector<int> ids;
    simulator.registerState().inspect([&](const sim::RegisterState& s) {
        for (const auto& entry : s.clients) ids.push_back(entry.first);
    });
    return ids;
}

// Ids in grid row order, so a comparison checks both which rows are there and how they are
// ordered.
std::vector<int> gridIds(TClientsPage& page) {
    std::vector<int> ids;
    for (const ClientInfo& c : page.fdmt_ClientInfo().rows()) ids.push_back(c.ID);
    return ids;
}

// Replaces only the grid's rows, named "Grid <id>" so that a read which overwrote them can be told
// apart from the register's "Kupac <id>" clients.
void fill(TClientsPage& page, std::initializer_list<int> ids) {
    std::vector<ClientInfo> rows;
    for (const int id : ids) rows.push_back({id, "Grid " + std::to_string(id), "101", "201"});
    page.fdmt_ClientInfo().setRows(rows);
}

// Opens the menu with the button and chooses the item.
void choose(TClientsPage& page, QPushButton* button, QAction* item) {
    button->click();
    item->trigger();
    // Hidden by hand so the next click shows the menu afresh.
    page.pmClients->hide();
}

// Replaces the page's execSelect hook, so the range dialog is filled with from and to and accepted
// at once; the bounds are captured by value because the hook runs later, from inside the page, and
// stays in place for every later range choice.
void answerRange(TClientsPage& page, const QString& from, const QString& to) {
    page.execSelect = [from, to](TfmSelect& dialog) {
        dialog.ledFromPLU->setText(from);
        dialog.ledToPLU->setText(to);
        return true;
    };
}

// An unreadable file gives an empty array, so a failed export fails the startsWith check instead
// of aborting the test.
QByteArray fileContent(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Each slot builds its own fixture, so no grid rows, register clients or queued answers pass from
// one test to the next.
class ClientsPageTest : public QObject {
    Q_OBJECT
private slots:
    void buttonsAndMenuFollowRowsAndConnection();
    void readAllAndARangeFillTheGrid();
    void theStopBoxEndsARead();
    void theBuyerCheckRefusesASaveWholeWithItsMessage();
    void rangeSaveAndDeleteUseTheTypedBounds();
    void deleteAllAsksFirst();
    void deleteSelectedRemovesThoseRows();
    void exportAndImportKeepTheRows();
    void aFileNotInUtf8IsShownAndConfirmedBeforeItIsTaken();
};

void ClientsPageTest::buttonsAndMenuFollowRowsAndConnection() {
    TAppFixture app;
    app.show();
    TClientsPage& page = clientsPage(app);
    // Enabled states in a fixed order: read, write, delete, clear, import, export, stop box.
    const auto enabled = [&] {
        return QList<bool>{
            page.btnReadClientInfo->isEnabled(), page.btnWriteClientInfo->isEnabled(),
            page.btnDelClients->isEnabled(),     page.btnClearClient->isEnabled(),
            page.btnImportClients->isEnabled(),  page.btnExportClients->isEnabled(),
            page.chbx_StopClients->isEnabled()};
    };
    // With no connection and no rows only Import is live; the stop box stays off while nothing is
    // being read.
    QCOMPARE(enabled(), (QList<bool>{false, false, false, false, true, false, false}));
    QVERIFY(page.gClientsProgress->isHidden());
    // Column 3 is the fourth field of a row, after number, client and buyer TIN.
    QCOMPARE(page.fdmt_ClientInfo().headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Buyer VAT"));
    fill(page, {1, 2});
    // Rows alone turn on Clear and Export; Read, Save and Delete still wait for a connection.
    QCOMPARE(enabled(), (QList<bool>{false, false, false, true, true, true, false}));
    // A value outside the field's limits is refused in the grid.
    QVERIFY(!page.fdmt_ClientInfo().setData(page.fdmt_ClientInfo().index(0, 0), "100001",
                                            Qt::EditRole));
    // A 21-character value in column 2 is refused as well.
    QVERIFY(!page.fdmt_ClientInfo().setData(page.fdmt_ClientInfo().index(0, 2),
                                            QString(21, QLatin1Char('1')), Qt::EditRole));
    page.btnClearClient->click();
    QCOMPARE(page.fdmt_ClientInfo().rowCount(), 0);
    // Insert adds a row up to the table's 100,000; Ctrl+Delete asks nothing.
    page.fdmt_ClientInfo().setRows(std::vector<ClientInfo>(99999));
    // From 99,999 rows the first Insert reaches 100,000 and the second is ignored, so the count
    // shows the cap.
    QTest::keyClick(page.dbgClientInfo, Qt::Key_Insert);
    QTest::keyClick(page.dbgClientInfo, Qt::Key_Insert);
    QCOMPARE(page.fdmt_ClientInfo().rowCount(), 100000);
    QTest::keyClick(page.dbgClientInfo, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(page.fdmt_ClientInfo().rowCount(), 99999);
    QCOMPARE(app.messageTexts(), QStringList());

    // A second, connected fixture checks the menu items, which depend on the connection the first
    // window lacks.
    TSimAppFixture connected;
    connected.show();
    connected.connect();
    TClientsPage& live = clientsPage(connected);
    fill(live, {1, 2});
    QVERIFY(live.btnWriteClientInfo->isEnabled());
    // Read's menu hides the Selected item: reading takes all clients or a range only.
    live.btnReadClientInfo->click();
    QVERIFY(!live.mniSelectedClients->isVisible());
    live.pmClients->hide();
    // Delete shows the item but keeps it off while no row is selected.
    live.btnDelClients->click();
    QVERIFY(live.mniSelectedClients->isVisible());
    QVERIFY(!live.mniSelectedClients->isEnabled());
    live.pmClients->hide();
    // Once a row is selected, Save's menu enables the item, and PopActionItems records that the
    // menu now runs the save.
    live.dbgClientInfo->selectRow(1);
    live.btnWriteClientInfo->click();
    QVERIFY(live.mniSelectedClients->isEnabled());
    QCOMPARE(live.PopActionItems, int(TClientsPage::paSave));
    live.pmClients->hide();
}

void ClientsPageTest::readAllAndARangeFillTheGrid() {
    TSimAppFixture app;
    app.show();
    app.connect();
    TClientsPage& page = clientsPage(app);
    program(*app.simulator, {1, 3, 42, 70000});
    // A grid row 9 that the register lacks shows that reading all replaces the grid instead of
    // merging into it.
    fill(page, {9});
    choose(page, page.btnReadClientInfo, page.mniAllClients);
    QCOMPARE(gridIds(page), (std::vector<int>{1, 3, 42, 70000}));
    QCOMPARE(page.fdmt_ClientInfo().rows()[2].Client, std::string("Kupac 42"));
    // The read leaves the first row current.
    QCOMPARE(page.dbgClientInfo->currentIndex().row(), 0);

    // The status bar names the client in nine digits while it is read.
    QString shown;
    // A zero-delay timer can only fire while the read lets events through, so the text it captures
    // is the one shown during the read of the first client.
    QTimer::singleShot(0, &page, [&] { shown = app.window->statusPanelText(1); });
    // The range 1 to 3 picks 1 and 3 out of the register's 1, 3, 42, 70000, and the grid is
    // replaced again.
    answerRange(page, QStringLiteral("1"), QStringLiteral("3"));
    choose(page, page.btnReadClientInfo, page.mniFromToClients);
    QCOMPARE(gridIds(page), (std::vector<int>{1, 3}));
    // The id is zero-padded to nine digits: 1 is shown as 000000001.
    QCOMPARE(shown, QStringLiteral("Reading client...000000001"));
    QTimer::singleShot(0, &page, [&] { shown = app.window->statusPanelText(1); });
    answerRange(page, QStringLiteral("42"), QStringLiteral("42"));
    choose(page, page.btnReadClientInfo, page.mniFromToClients);
    QCOMPARE(shown, QStringLiteral("Reading client...000000042"));
    // Afterwards the status panel is empty, the progress bar hidden and the window's tree enabled,
    // so a read must undo all it changed while it ran.
    QCOMPARE(app.window->statusPanelText(1), QString());
    QVERIFY(page.gClientsProgress->isHidden());
    QVERIFY(app.window->jvtvMain_FBH->isEnabled());
    QCOMPARE(app.messageTexts(), QStringList());
}

void ClientsPageTest::theStopBoxEndsARead() {
    TSimAppFixture app;
    app.show();
    app.connect();
    TClientsPage& page = clientsPage(app);
    program(*app.simulator, {1, 2, 3, 4, 5});
    bool enabledWhileRunning = false;
    // Fires during the read: it checks that the stop box is live, then ticks it; one row was read
    // before the box was heard.
    QTimer::singleShot(0, &page, [&] {
        enabledWhileRunning = page.chbx_StopClients->isEnabled();
        page.chbx_StopClients->setChecked(true);
    });
    choose(page, page.btnReadClientInfo, page.mniAllClients);
    QVERIFY(enabledWhileRunning);
    QCOMPARE(gridIds(page), std::vector<int>{1});
    // The box is cleared and off again once the read has ended.
    QVERIFY(!page.chbx_StopClients->isChecked());
    QVERIFY(!page.chbx_StopClients->isEnabled());
    QCOMPARE(app.messageTexts(), QStringList());
}

void ClientsPageTest::theBuyerCheckRefusesASaveWholeWithItsMessage() {
    TSimAppFixture app;
    app.show();
    app.connect();
    TClientsPage& page = clientsPage(app);
    app.simulator->registerState().update(
        [](sim::RegisterState& s) { s.parameters["SDC_Buyer_checks"][0] = "1"; });
    // Row 2's TIN 241 and row 4's VAT 221 are the ones refused below; rows with 101 and 201 pass.
    page.fdmt_ClientInfo().setRows({{1, "Prvi", "101", "201"},
                                    {2, "Drugi", "241", "201"},
                                    {3, "Treći", "101", "201"},
                                    {4, "Četvrti", "101", "221"}});
    // Saving all stops at the first bad row, ID 2, with a single message, before row 4's VAT fault
    // is reached.
    choose(page, page.btnWriteClientInfo, page.mniAllClients);
    QCOMPARE(app.messageTexts(), QStringList{"TIN number format for ID \"2\" is incorrect"});
    // Not even the rows before it.
    QCOMPARE(registerIds(*app.simulator), std::vector<int>{});

    // Cleared so the next comparison sees only this save's messages.
    app.dialogs.messages().clear();
    // Saving only the selected row 4 reports its VAT fault.
    page.dbgClientInfo->selectRow(3);
    choose(page, page.btnWriteClientInfo, page.mniSelectedClients);
    QCOMPARE(app.messageTexts(), QStringList{"VAT number format for ID \"4\" is incorrect"});

    app.simulator->registerState().update(
        [](sim::RegisterState& s) { s.parameters["SDC_Buyer_checks"][0] = "0"; });
    app.dialogs.messages().clear();
    choose(page, page.btnWriteClientInfo, page.mniAllClients);
    QCOMPARE(app.messageTexts(), QStringList{"The data was saved in the device."});
    QCOMPARE(registerIds(*app.simulator), (std::vector<int>{1, 2, 3, 4}));
}

void ClientsPageTest::rangeSaveAndDeleteUseTheTypedBounds() {
    TSimAppFixture app;
    app.show();
    app.connect();
    TClientsPage& page = clientsPage(app);
    fill(page, {3, 5, 150, 160, 7});
    // A reversed range, 5 to 3, saves nothing yet still reports success.
    answerRange(page, QStringLiteral("5"), QStringLiteral("3"));
    choose(page, page.btnWriteClientInfo, page.mniFromToClients);
    QCOMPARE(app.messageTexts(), QStringList{"The data was saved in the device."});
    QVERIFY(registerIds(*app.simulator).empty());

    // 100 to 200 picks 150 and 160 by id, whatever their place in the grid.
    answerRange(page, QStringLiteral("100"), QStringLiteral("200"));
    choose(page, page.btnWriteClientInfo, page.mniFromToClients);
    QCOMPARE(registerIds(*app.simulator), (std::vector<int>{150, 160}));

    // The register now holds 1, 2, 150, 160, 199, 201; the hook still answers 100 to 200, so the
    // delete removes 150, 160 and 199 and leaves 1, 2, 201.
    program(*app.simulator, {1, 2, 199, 201});
    choose(page, page.btnDelClients, page.mniFromToClients);
    QCOMPARE(registerIds(*app.simulator), (std::vector<int>{1, 2, 201}));
    // The grid loses 150 and 160 too and keeps 3, 5, 7 in their order.
    QCOMPARE(gridIds(page), (std::vector<int>{3, 5, 7}));
    QCOMPARE(app.messageTexts().last(), QStringLiteral("Clients deleted."));
}

void ClientsPageTest::deleteAllAsksFirst() {
    TSimAppFixture app;
    app.show();
    app.connect();
    TClientsPage& page = clientsPage(app);
    program(*app.simulator, {1, 2});
    fill(page, {1, 2});
    int commands = 0;
    // Every command the device sends from here on bumps the counter, so the test sees whether the
    // delete reached the register.
    app.dm->fDevice.TCPIP().Sniffer()->setActive(true);
    app.dm->fDevice.OnSendCommand = [&commands](auto&&...) { ++commands; };
    choose(page, page.btnDelClients, page.mniAllClients);  // No is the default answer
    QCOMPARE(app.dialogs.messages().requests().size(), std::size_t{1});
    const TDialogRequest question = app.dialogs.messages().requests()[0];
    QCOMPARE(question.text, std::string("Delete all clients, are you sure?"));
    QCOMPARE(question.title, std::string("WARNING!"));
    QVERIFY(!question.yesIsDefault);
    // No sends nothing and leaves both grid rows.
    QCOMPARE(commands, 0);
    QCOMPARE(page.fdmt_ClientInfo().rowCount(), 2);

    // After Yes a single command clears the register and the grid is emptied as well.
    app.dialogs.messages().queueAnswer(kDialogYes);
    choose(page, page.btnDelClients, page.mniAllClients);
    QCOMPARE(commands, 1);
    QVERIFY(registerIds(*app.simulator).empty());
    QCOMPARE(page.fdmt_ClientInfo().rowCount(), 0);
    QCOMPARE(app.messageTexts().last(), QStringLiteral("Clients deleted!"));
}

void ClientsPageTest::deleteSelectedRemovesThoseRows() {
    TSimAppFixture app;
    app.show();
    app.connect();
    TClientsPage& page = clientsPage(app);
    program(*app.simulator, {1, 2, 3, 4});
    fill(page, {1, 2, 3, 4});
    // Rows 3 and 1, that is ids 4 and 2, are added in reverse order, so the delete must not depend
    // on the order of selection.
    for (const int row : {3, 1})
        page.dbgClientInfo->selectionModel()->select(
            page.fdmt_ClientInfo().index(row, 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    choose(page, page.btnDelClients, page.mniSelectedClients);
    QCOMPARE(registerIds(*app.simulator), (std::vector<int>{1, 3}));
    QCOMPARE(gridIds(page), (std::vector<int>{1, 3}));
    // The selection is cleared along with the deleted rows.
    QVERIFY(!page.dbgClientInfo->selectionModel()->hasSelection());
    QCOMPARE(app.messageTexts().last(), QStringLiteral("Selected clients deleted."));
}

void ClientsPageTest::exportAndImportKeepTheRows() {
    TAppFixture app;
    app.show();
    TClientsPage& page = clientsPage(app);
    // The first name holds a semicolon, quotes and non-ASCII letters, so the round trip checks
    // both quoting and encoding.
    const std::vector<ClientInfo> rows{{1, "Đorđe; \"Čolić\"", "101", "201"}, {2, "B", "35", "33"}};
    page.fdmt_ClientInfo().setRows(rows);
    const QString target = app.path(QStringLiteral("clients.csv"));
    app.dialogs.queueFileName(target);
    page.btnExportClients->click();
    QCOMPARE(app.messageTexts().last(), QStringLiteral("Successful export to:\r\n") + target);
    // The file opens with the UTF-8 byte order mark, then quoted headers separated by semicolons.
    QVERIFY(fileContent(target).startsWith("\xEF\xBB\xBF\"Number\";\"Client\";"));

    // A bad file leaves the grid as it was and names the line and column.
    const QString bad = app.path(QStringLiteral("bad.csv"));
    QFile badFile(bad);
    QVERIFY(badFile.open(QIODevice::WriteOnly));
    badFile.write("Number;Client;Buyer TIN;Buyer VAT\r\n5;E;10;10\r\n0;X;10;10\r\n");
    badFile.close();
    app.dialogs.messages().clear();
    // The Yes answers the question about clearing the table.
    app.dialogs.messages().queueAnswer(kDialogYes);
    app.dialogs.queueFileName(bad);
    page.btnImportClients->click();
    QCOMPARE(app.dialogs.messages().requests().front().text,
             std::string("Importing will clear the table."));
    QCOMPARE(app.messageTexts().last(),
             QStringLiteral("Line 3, column \"Number\": must lie between 1 and 100000"));
    QCOMPARE(page.fdmt_ClientInfo().rows(), rows);

    page.btnClearClient->click();
    app.dialogs.queueFileName(target);
    page.btnImportClients->click();
    // Importing the exported file into the cleared grid gives back identical rows, and Export is
    // live again.
    QCOMPARE(page.fdmt_ClientInfo().rows(), rows);
    QVERIFY(page.btnExportClients->isEnabled());
}

// A spreadsheet's file from a Cyrillic desktop: the page shows its first
// lines as it read them and asks; No shows them read the other way.
void ClientsPageTest::aFileNotInUtf8IsShownAndConfirmedBeforeItIsTaken() {
    TAppFixture app;
    app.show();
    TClientsPage& page = clientsPage(app);
    const std::string utf8 = "Number;Client;Buyer TIN;Buyer VAT\r\n1;Петровић ДОО;10;10\r\n";
    // The Cyrillic text is turned into single-byte Windows-1251, so the file does not read as
    // UTF-8.
    const Bytes bytes = encodeCodePage(utf8, kCodePage1251);
    const QString path = app.path(QStringLiteral("cyrillic.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();

    // answers are queued in order; shown holds a piece each question must contain; names are the
    // clients expected in the grid afterwards.
    struct Case {
        QList<int> answers;
        QStringList shown;  // what each question shows
        std::vector<std::string> names;
    };
    const QString cyrillic = QStringLiteral(
        "Read as Windows-1251 (Cyrillic) it begins:\n\n"
        "Number;Client;Buyer TIN;Buyer VAT\n1;Петровић ДОО;10;10");
    const QString latin = QStringLiteral("Read as Windows-1250 (Latin) it begins:");
    const Case cases[] = {
        {{kDialogYes}, {cyrillic}, {"Петровић ДОО"}},
        // Read the other way the name holds letters the register cannot store.
        {{kDialogNo, kDialogYes},
         {cyrillic, latin, QStringLiteral("Line 2, column \"Client\"")},
         {}},
        {{kDialogNo, kDialogNo}, {cyrillic, latin}, {}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty grid and no recorded dialogs, so requests holds only this
        // import's questions.
        page.btnClearClient->click();
        app.dialogs.messages().clear();
        for (const int answer : c.answers) app.dialogs.messages().queueAnswer(answer);
        app.dialogs.queueFileName(path);
        page.btnImportClients->click();
        const auto& asked = app.dialogs.messages().requests();
        // The number of questions must match exactly, not just their texts.
        QCOMPARE(asked.size(), static_cast<std::size_t>(c.shown.size()));
        for (qsizetype i = 0; i < c.shown.size(); ++i)
            QVERIFY2(QString::fromStdString(asked[i].text).contains(c.shown[i]),
                     asked[i].text.c_str());
        std::vector<std::string> names;
        for (const ClientInfo& row : page.fdmt_ClientInfo().rows()) names.push_back(row.Client);
        QCOMPARE(names, c.names);
    }
}

QTEST_MAIN(ClientsPageTest)
#include "clients_page_test.moc"
