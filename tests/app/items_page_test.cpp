// The Items page: its buttons and menu, the grid's keys, import, export,
// paste, and its transfers against the in-process register.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <QTest>
#include <QTreeWidget>
#include "app/pages/record_grid.h"

#include "app/pages/articles_model.h"
#include "app/pages/items_page.h"
#include "app/pages/select_dialog.h"
#include "support/sim_fixture.h"

using namespace tessel;
using tessel::testing::TAppFixture;
using tessel::testing::TSimAppFixture;

namespace {

// Shows the Items page before handing it back, so its buttons, menu entries and grid are on screen
// when the test clicks them or checks whether they are visible.
TItemsPage& itemsPage(TAppFixture& app) {
    app.window->showPage(pgItems);
    return *qobject_cast<TItemsPage*>(app.window->page(pgItems));
}

// Reads the PLU of each grid row in row order, so the tests' comparisons check the order of the
// rows as well as which rows there are.
std::vector<int> gridPlus(TItemsPage& page) {
    std::vector<int> plus;
    for (const Article& a : page.fdmt_Articles().rows()) plus.push_back(a.PLU);
    return plus;
}

// Collects the keys of the register's article table, in that table's iteration order, through a
// read-only inspect call on the simulator state.
std::vector<int> registerPlus(sim::Simulator& simulator) {
    std::vector<int> plus;
    simulator.registerState().inspect([&](const sim::RegisterState& state) {
        for (const auto& entry : state.articles) plus.push_back(entry.first);
    });
    return plus;
}

// Writes articles straight into the simulator's register without going through the page. An
// existing entry with the same PLU is replaced. Each article gets the tax group shown and the name
// "Artikal N", so PLU 17 becomes "Artikal 17", which the read test later expects in the grid.
void program(sim::Simulator& simulator, std::initializer_list<int> plus) {
    simulator.registerState().update([&](sim::RegisterState& state) {
        for (const int plu : plus) {
            sim::Article a;
            a.taxGroup = "А";
            a.name = "Artikal " + std::to_string(plu);
            state.articles[plu] = a;
        }
    });
}

// Fills the grid through the clipboard, one row per PLU.
void paste(TAppFixture& app, TItemsPage& page, std::initializer_list<int> plus) {
    // Each line has six tab-separated fields in the order PLU, VAT, Name, Stock, Type, Price,
    // matching the header used in the paste test. PLU 2, for example, gives "2\t1\tRed
    // 2\t1\t0\t1.5\n".
    QString text;
    for (const int plu : plus) text += QStringLiteral("%1\t1\tRed %1\t1\t0\t1.5\n").arg(plu);
    // The clipboard text is set through the fixture's dialogs object, which is where the page
    // reads it from when Paste is clicked.
    app.dialogs.setClipboardText(text);
    page.btnPaste->click();
}

// The range dialog answers OK with these bounds.
void answerRange(TItemsPage& page, const QString& from, const QString& to) {
    // Replaces the page's dialog runner. No dialog is shown: the callback types the bounds into
    // the dialog it is given and returns true, which the page takes as OK.
    page.execSelect = [from, to](TfmSelect& dialog) {
        dialog.ledFromPLU->setText(from);
        dialog.ledToPLU->setText(to);
        return true;
    };
}

// Opens the menu with the button and chooses the item.
void choose(TItemsPage& page, QPushButton* button, QAction* item) {
    // The button click opens the popup and the triggered action runs its item. The menu is then
    // hidden so the next click starts with a closed menu.
    button->click();
    item->trigger();
    page.pmItems->hide();
}

void selectRows(TItemsPage& page, std::initializer_list<int> rows) {
    // Adds each row to the current selection without clearing it, so the order of the list does
    // not matter.
    for (const int row : rows)
        page.dbg_Articles->selectionModel()->select(
            page.fdmt_Articles().index(row, 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray fileContent(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class ItemsPageTest : public QObject {
    Q_OBJECT
private slots:
    void buttonsFollowRowsAndConnection();
    void menuShowsSelectedOnlyForSaveAndDelete();
    void ctrlASelectsAllButCtrlShiftADoesNot();
    void insertAndDeleteRowsUnlessATransferRuns();
    void pasteAddsRowsAndStopsAtAHeader();
    void importAsksFirstAndRefusesABadFileWhole();
    void exportWritesTheChosenRowsOrLeavesTheOldFile();
    void readAllFillsTheGridWithOrWithoutGaps();
    void rangeSaveAndDeleteUseTheTypedBounds();
    void deleteAllAsksFirst();
    void deleteSelectedRemovesThoseRows();
};

// The list order is Read, Send, Export, Clear, Import, Paste, Stop. With an empty grid and no
// connection, only Import and Paste are enabled. Rows enable Export and Clear, and a connection
// enables Read and Send. After Clear, Read stays enabled while Send, Export and Clear go off
// again.
void ItemsPageTest::buttonsFollowRowsAndConnection() {
    TSimAppFixture app;
    app.show();
    TItemsPage& page = itemsPage(app);
    const auto enabled = [&] {
        return QList<bool>{page.bbtnReadItems->isEnabled(), page.bbtnSendItems->isEnabled(),
                           page.bbtnExport->isEnabled(),    page.bbtnClear->isEnabled(),
                           page.bbtnImport->isEnabled(),    page.btnPaste->isEnabled(),
                           page.bbtnStopRead->isEnabled()};
    };
    QCOMPARE(enabled(), (QList<bool>{false, false, false, false, true, true, false}));
    paste(app, page, {1, 2});
    QCOMPARE(enabled(), (QList<bool>{false, false, true, true, true, true, false}));
    app.connect();
    QVERIFY(app.window->Connected());
    QCOMPARE(enabled(), (QList<bool>{true, true, true, true, true, true, false}));
    page.bbtnClear->click();
    QCOMPARE(enabled(), (QList<bool>{true, false, false, false, true, true, false}));
    QCOMPARE(page.fdmt_Articles().rowCount(), 0);
}

// Read's menu hides the "selected items" entry. Send's menu shows it, but disabled while no row is
// selected. Delete's menu enables it once row 1 is selected. PopActionItems records which button
// opened the menu.
void ItemsPageTest::menuShowsSelectedOnlyForSaveAndDelete() {
    TSimAppFixture app;
    app.show();
    app.connect();
    TItemsPage& page = itemsPage(app);
    paste(app, page, {1, 2});
    page.bbtnReadItems->click();
    QVERIFY(!page.mniSelectedItems->isVisible());
    QCOMPARE(page.PopActionItems, int(TItemsPage::paRead));
    page.pmItems->hide();
    page.bbtnSendItems->click();
    QVERIFY(page.mniSelectedItems->isVisible());
    QVERIFY(!page.mniSelectedItems->isEnabled());
    page.pmItems->hide();
    selectRows(page, {1});
    page.bbtnDelete->click();
    QVERIFY(page.mniSelectedItems->isEnabled());
    QCOMPARE(page.PopActionItems, int(TItemsPage::paDelete));
    page.pmItems->hide();
}

// Ctrl+Shift+A must leave the selection empty. Plain Ctrl+A selects all three pasted rows and
// moves the current index to the last one, row 2.
void ItemsPageTest::ctrlASelectsAllButCtrlShiftADoesNot() {
    TAppFixture app;
    app.show();
    TItemsPage& page = itemsPage(app);
    paste(app, page, {4, 5, 6});
    page.dbg_Articles->setFocus();
    QTest::keyClick(page.dbg_Articles, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(page.dbg_Articles->selectionModel()->selectedRows().size(), 0);
    QTest::keyClick(page.dbg_Articles, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(page.dbg_Articles->selectionModel()->selectedRows().size(), 3);
    QCOMPARE(page.dbg_Articles->currentIndex().row(), 2);
}

// OpraviControlite(false) is the state in which a transfer counts as running: Insert and
// Ctrl+Delete change nothing then. With it set back to true, Insert on an empty grid adds one
// default Article whose PLU is 1.
void ItemsPageTest::insertAndDeleteRowsUnlessATransferRuns() {
    TAppFixture app;
    app.show();
    TItemsPage& page = itemsPage(app);
    app.window->OpraviControlite(false);
    QTest::keyClick(page.dbg_Articles, Qt::Key_Insert);
    QCOMPARE(page.fdmt_Articles().rowCount(), 0);
    app.window->OpraviControlite(true);
    QTest::keyClick(page.dbg_Articles, Qt::Key_Insert);
    QCOMPARE(page.fdmt_Articles().rows(), std::vector<Article>{Article{}});
    QCOMPARE(page.fdmt_Articles().rows()[0].PLU, 1);
    QVERIFY(page.bbtnClear->isEnabled());

    app.window->OpraviControlite(false);
    QTest::keyClick(page.dbg_Articles, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(page.fdmt_Articles().rowCount(), 1);
    app.window->OpraviControlite(true);
    // The first Ctrl+Delete is answered No and keeps the row. The second has no queued answer and
    // removes it. Both asks are recorded as the same question.
    app.dialogs.messages().queueAnswer(kDialogNo);
    QTest::keyClick(page.dbg_Articles, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(page.fdmt_Articles().rowCount(), 1);
    QTest::keyClick(page.dbg_Articles, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(page.fdmt_Articles().rowCount(), 0);
    QCOMPARE(app.messageTexts(),
             (QStringList{QStringLiteral("Delete record?"), QStringLiteral("Delete record?")}));
}

// A pasted block that starts with a header line is refused whole: PLU 2 is not added and no
// message appears. Lines ending in CRLF are accepted, and pasted rows are appended after the
// existing row, giving 1, 2, 3.
void ItemsPageTest::pasteAddsRowsAndStopsAtAHeader() {
    TAppFixture app;
    app.show();
    TItemsPage& page = itemsPage(app);
    paste(app, page, {1});
    app.dialogs.setClipboardText(
        QStringLiteral("PLU\tVAT\tName\tStock\tType\tPrice\n2\t1\tHleb\t1\t0\t10\n"));
    page.btnPaste->click();
    QCOMPARE(gridPlus(page), std::vector<int>{1});
    app.dialogs.setClipboardText(
        QStringLiteral("2\t1\tHleb\t1\t0\t10\r\n3\t2\tMleko\t1\t0\t9\r\n"));
    page.btnPaste->click();
    QCOMPARE(gridPlus(page), (std::vector<int>{1, 2, 3}));
    QCOMPARE(app.messageTexts(), QStringList());
}

void ItemsPageTest::importAsksFirstAndRefusesABadFileWhole() {
    TAppFixture app;
    app.show();
    TItemsPage& page = itemsPage(app);
    paste(app, page, {1, 2});
    const QString bad = app.path("bad.csv");
    const QString good = app.path("good.csv");
    {
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("header\r\n\"7\";\"Hleb\";\"1\";\r\n\"8\";\"Mleko\";\"9\";\r\n");
        QFile ok(good);
        QVERIFY(ok.open(QIODevice::WriteOnly));
        ok.write("header\r\n\"7\";\"Hleb; beli\";\"1\";\r\n");
    }

    // Answering No to the clearing question stops the import before any file chooser opens.
    app.dialogs.messages().queueAnswer(kDialogNo);
    page.bbtnImport->click();
    QCOMPARE(app.dialogs.messages().requests().back().text,
             std::string("Importing will clear the current table."));
    QCOMPARE(app.dialogs.messages().requests().back().title, std::string("Are you sure?"));
    QVERIFY(app.dialogs.fileChooserTitles().isEmpty());

    app.dialogs.messages().clear();
    app.dialogs.queueFileName(bad);
    page.bbtnImport->click();
    // The refused file leaves the grid as it was, PLUs 1 and 2, so no row from its valid first
    // line is kept.
    QCOMPARE(app.messageTexts(),
             (QStringList{QStringLiteral("Importing will clear the current table."),
                          QStringLiteral("Line 3, column \"VAT\": must lie between 1 and 8")}));
    QCOMPARE(gridPlus(page), (std::vector<int>{1, 2}));

    app.dialogs.messages().clear();
    app.dialogs.queueFileName(app.path("missing.csv"));
    page.bbtnImport->click();
    QCOMPARE(app.messageTexts().last(), QStringLiteral("File does not exist."));

    // A good import replaces the grid rather than appending to it, and a semicolon inside quotes
    // stays part of the name.
    app.dialogs.queueFileName(good);
    page.bbtnImport->click();
    QCOMPARE(gridPlus(page), std::vector<int>{7});
    QCOMPARE(page.fdmt_Articles().rows()[0].Name, std::string("Hleb; beli"));
}

// The grid holds 5, 1, 9, 3. Rows 2 and 0 are selected, which are PLUs 9 and 5, and an export of
// the selection writes them in grid order: 5, 9.
void ItemsPageTest::exportWritesTheChosenRowsOrLeavesTheOldFile() {
    TAppFixture app;
    app.show();
    TItemsPage& page = itemsPage(app);
    paste(app, page, {5, 1, 9, 3});
    selectRows(page, {2, 0});
    const QString target = app.path("items.csv");

    const auto exportWith = [&](auto choose) {
        page.execSelect = [choose](TfmSelect& dialog) {
            choose(dialog);
            return true;
        };
        app.dialogs.queueFileName(target);
        page.bbtnExport->click();
    };
    const auto exportedPlus = [&] {
        std::vector<int> plus;
        // Skips the header line and blank lines, then takes the first field of each row and strips
        // its surrounding quotes with mid(1).chopped(1): "\"5\"" gives 5.
        const QList<QByteArray> lines = fileContent(target).split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (!lines[i].isEmpty())
                plus.push_back(lines[i].split(';')[0].mid(1).chopped(1).toInt());
        return plus;
    };
    exportWith([](TfmSelect& d) { d.rbtn_Selected->setChecked(true); });
    QCOMPARE(exportedPlus(), (std::vector<int>{5, 9}));
    QCOMPARE(app.messageTexts().last(), QStringLiteral("Successful export to: \r\n") + target);
    exportWith([](TfmSelect& d) {
        d.ledFromPLU->setText(QStringLiteral("2"));
        d.ledToPLU->setText(QStringLiteral("5"));
    });
    // The range 2 to 5 filters by PLU value, not by row number, so 5 and 3 are written in grid
    // order while 1 and 9 are left out.
    QCOMPARE(exportedPlus(), (std::vector<int>{5, 3}));
    exportWith([](TfmSelect& d) { d.rbtn_All->setChecked(true); });
    QCOMPARE(exportedPlus(), (std::vector<int>{5, 1, 9, 3}));

    // The temporary file cannot be made: the earlier file stays as it was.
    const QByteArray before = fileContent(target);
    // A directory at the temporary file's path makes that file impossible to create. The export
    // must then report that nothing was written and leave the earlier file byte for byte.
    QVERIFY(QDir().mkpath(target + QStringLiteral(".tmp")));
    exportWith([](TfmSelect& d) { d.rbtn_Selected->setChecked(true); });
    QCOMPARE(fileContent(target), before);
    QVERIFY(app.messageTexts().last().contains(QStringLiteral("was not written")));
    QVERIFY(!app.messageTexts().last().startsWith(QStringLiteral("Successful")));
}

// The register holds 3, 17 and 40 and the grid holds 1 beforehand. Reading all replaces the grid
// with exactly the register's articles, whether gaps are skipped or not. Afterwards Read, Stop and
// the main tree are back in their idle states.
void ItemsPageTest::readAllFillsTheGridWithOrWithoutGaps() {
    TSimAppFixture app;
    app.show();
    app.connect();
    TItemsPage& page = itemsPage(app);
    program(*app.simulator, {3, 17, 40});
    paste(app, page, {1});
    for (const bool skip : {false, true}) {
        page.chbxSkipGaps->setChecked(skip);
        choose(page, page.bbtnReadItems, page.mniAllItems);
        QCOMPARE(gridPlus(page), (std::vector<int>{3, 17, 40}));
        QCOMPARE(page.fdmt_Articles().rows()[1].Name, std::string("Artikal 17"));
        QVERIFY(page.bbtnReadItems->isEnabled());
        QVERIFY(!page.bbtnStopRead->isEnabled());
        QVERIFY(app.window->jvtvMain_FBH->isEnabled());
    }
    QCOMPARE(app.messageTexts(), QStringList());
}

void ItemsPageTest::rangeSaveAndDeleteUseTheTypedBounds() {
    TSimAppFixture app;
    app.show();
    app.connect();
    TItemsPage& page = itemsPage(app);
    answerRange(page, QStringLiteral("150"), QStringLiteral("200"));
    const auto saveRange = [&] { choose(page, page.bbtnSendItems, page.mniRangeItems); };
    // Saving 150 to 200 saves the grid rows in it: none of 1 to 3, and then
    // 150 and 160 but not the rows before them.
    paste(app, page, {1, 2, 3});
    // None of 1, 2 or 3 lies in 150 to 200, so nothing reaches the register. Paste then appends,
    // making the grid 1, 2, 3, 150, 160, and only the last two are saved.
    saveRange();
    QVERIFY(registerPlus(*app.simulator).empty());
    paste(app, page, {150, 160});
    saveRange();
    QCOMPARE(registerPlus(*app.simulator), (std::vector<int>{150, 160}));
    QCOMPARE(app.messageTexts().last(), QStringLiteral("The data was saved in the device."));

    // Deleting 150 to 200 deletes just those on the register and in the grid.
    program(*app.simulator, {1, 2, 3, 199, 201});
    // The register now holds 1, 2, 3, 150, 160, 199 and 201. Deleting 150 to 200 removes 150, 160
    // and 199 there, and 150 and 160 from the grid.
    choose(page, page.bbtnDelete, page.mniRangeItems);
    QCOMPARE(registerPlus(*app.simulator), (std::vector<int>{1, 2, 3, 201}));
    QCOMPARE(gridPlus(page), (std::vector<int>{1, 2, 3}));
    QCOMPARE(app.messageTexts().last(), QStringLiteral("Items deleted."));
}

void ItemsPageTest::deleteAllAsksFirst() {
    TSimAppFixture app;
    app.show();
    app.connect();
    TItemsPage& page = itemsPage(app);
    program(*app.simulator, {1, 2});
    paste(app, page, {1, 2});
    app.dialogs.messages().clear();
    // With no answer queued, the single question is recorded with No as its default, and neither
    // the register nor the grid changes.
    choose(page, page.bbtnDelete, page.mniAllItems);  // No is the default answer
    QCOMPARE(app.dialogs.messages().requests().size(), std::size_t{1});
    const TDialogRequest question = app.dialogs.messages().requests()[0];
    QCOMPARE(question.text, std::string("Delete all items, are you sure?"));
    QCOMPARE(question.title, std::string("WARNING!"));
    QVERIFY(!question.yesIsDefault);
    QCOMPARE(registerPlus(*app.simulator), (std::vector<int>{1, 2}));
    QCOMPARE(page.fdmt_Articles().rowCount(), 2);

    // Only an explicit Yes empties both the register and the grid.
    app.dialogs.messages().queueAnswer(kDialogYes);
    choose(page, page.bbtnDelete, page.mniAllItems);
    QVERIFY(registerPlus(*app.simulator).empty());
    QCOMPARE(page.fdmt_Articles().rowCount(), 0);
    QCOMPARE(app.messageTexts().last(), QStringLiteral("Items deleted."));
}

void ItemsPageTest::deleteSelectedRemovesThoseRows() {
    TSimAppFixture app;
    app.show();
    app.connect();
    TItemsPage& page = itemsPage(app);
    program(*app.simulator, {1, 2, 3, 4});
    paste(app, page, {1, 2, 3, 4});
    // Rows 3 and 1 hold PLUs 4 and 2. Those two are removed from the register and from the grid,
    // leaving 1 and 3 in both.
    selectRows(page, {3, 1});
    choose(page, page.bbtnDelete, page.mniSelectedItems);
    QCOMPARE(registerPlus(*app.simulator), (std::vector<int>{1, 3}));
    QCOMPARE(gridPlus(page), (std::vector<int>{1, 3}));
    QCOMPARE(app.messageTexts().last(), QStringLiteral("Items deleted."));
}

QTEST_MAIN(ItemsPageTest)
#include "items_page_test.moc"
