// The Operators and Keys pages: their buttons, the grids, the operator file,
// and their transfers against the in-process register.
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "app/pages/keys_page.h"
#include "app/pages/operators_model.h"
#include "app/pages/operators_page.h"
#include "app/pages/record_grid.h"
#include "app/pages/stock_groups_page.h"
#include "support/sim_fixture.h"

using namespace tessel;
using tessel::testing::TAppFixture;
using tessel::testing::TSimAppFixture;

namespace {

// Shows the page before returning it, so any read that showing starts has already run when the
// test looks at the model.
TOperatorsPage& operatorsPage(TAppFixture& app) {
    app.window->showPage(pgOperators);
    return *qobject_cast<TOperatorsPage*>(app.window->page(pgOperators));
}

// Shown the same way as the operators page, but this page does not read on showing (see the keys
// test).
TKeysPage& keysPage(TAppFixture& app) {
    app.window->showPage(pgKeys);
    return *qobject_cast<TKeysPage*>(app.window->page(pgKeys));
}

// Indices start at 0, so operator 3 is index 2 and key 4 is index 3. The at() calls throw on an
// unknown name or an index out of range, instead of reading past the stored values.
std::string stored(sim::Simulator& simulator, const std::string& name, int index) {
    std::string value;
    simulator.registerState().inspect([&](const sim::RegisterState& s) {
        value = s.parameters.at(name).at(static_cast<std::size_t>(index));
    });
    return value;
}

// QVERIFY inside a helper returns only from the helper. A refused edit is recorded as a failure,
// and the test goes on.
void setCell(QAbstractItemModel& model, int row, int column, const QString& text) {
    QVERIFY(model.setData(model.index(row, column), text, Qt::EditRole));
}

QStringList headers(QAbstractItemModel& model) {
    QStringList titles;
    for (int c = 0; c < model.columnCount(); ++c)
        titles << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return titles;
}

// The content is written exactly as given, so the CR LF line ends, semicolons and doubled quotes
// reach the importer unchanged.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Returns an empty array when the file can't be opened, so a missing export fails the startsWith
// check instead of crashing.
QByteArray fileContent(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class OperatorsKeysPagesTest : public QObject {
    Q_OBJECT
private slots:
    void operatorsAreReadWhenShownAndOnF5();
    void operatorsSaveChangesAPasswordOnce();
    void operatorButtonsAndFilesWorkWithoutARegister();
    void keysFollowTheConnectionAndSaveByKeyId();
    void qn12HasNoKeysToRead();
    void stockGroupPageHasOnlyItsInertControls();
};

// The simulated register gives operator n the name "Operator n" and the password "n". Row 6 is
// operator 7. The access columns show "Yes"/"No" text, not 1/0.
void OperatorsKeysPagesTest::operatorsAreReadWhenShownAndOnF5() {
    TSimAppFixture app;
    app.show();
    app.connect();
    TOperatorsPage& page = operatorsPage(app);
    TOperatorsModel& model = page.fdmt_Operators();
    QCOMPARE(model.rowCount(), 30);
    QCOMPARE(headers(model),
             (QStringList{"Operator", "Name", "Password", "Access X report", "Access Z report",
                          "Access to programming", "Access to EJ"}));
    QCOMPARE(model.index(6, 1).data().toString(), QStringLiteral("Operator 7"));
    QCOMPARE(model.index(6, 2).data().toString(), QStringLiteral("7"));
    QCOMPARE(model.index(6, 3).data().toString(), QStringLiteral("Yes"));
    QCOMPARE(model.index(6, 4).data().toString(), QStringLiteral("No"));
    QCOMPARE(page.dbgOperators->currentIndex().row(), 0);
    QCOMPARE(page.dbgOperators->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(page.bbtnSaveOper->isEnabled());

    // The name is changed in the register behind the app's back. F5 must read it again, and an
    // empty message list shows that the reread is silent.
    app.simulator->registerState().update(
        [](sim::RegisterState& s) { s.parameters["OperName"][6] = "Mika"; });
    QTest::keyClick(app.window.get(), Qt::Key_F5);
    QCOMPARE(model.index(6, 1).data().toString(), QStringLiteral("Mika"));
    QCOMPARE(app.messageTexts(), QStringList());
}

void OperatorsKeysPagesTest::operatorsSaveChangesAPasswordOnce() {
    TSimAppFixture app;
    app.show();
    app.connect();
    TOperatorsPage& page = operatorsPage(app);
    TOperatorsModel& model = page.fdmt_Operators();
    // Row 2 is operator 3. The non-ASCII name is checked again after a fresh read at the end.
    // Column 5 accepts only Yes/No, so "Maybe" is refused. "Yes" in column 6 is stored as "1" in
    // OperEJ.
    setCell(model, 2, 1, QStringLiteral("Šćepan"));
    setCell(model, 2, 2, QStringLiteral("333"));
    setCell(model, 2, 6, QStringLiteral("Yes"));
    QVERIFY(!model.setData(model.index(2, 5), QStringLiteral("Maybe"), Qt::EditRole));
    page.bbtnSaveOper->click();
    QCOMPARE(app.messageTexts(), QStringList{"The data was saved in the device."});
    QCOMPARE(stored(*app.simulator, "OperPasw", 2), std::string("333"));
    QCOMPARE(stored(*app.simulator, "OperEJ", 2), std::string("1"));
    // After a successful save, OldPass takes the new password, so a second save does not try to
    // change it again.
    QCOMPARE(model.rows()[2].OldPass, std::optional<std::string>("333"));

    // A wrong old password is refused by the register: the save stops there.
    std::vector<Operator> rows = model.rows();
    // Operator 4 (index 3) still has password "4" in the register. Giving "0" as the old password
    // makes the register refuse. Exactly one message follows, the stored password stays "4", and
    // OldPass is not advanced.
    rows[3].OldPass = "0";
    rows[3].NewPass = "444";
    model.setRows(rows);
    app.dialogs.messages().clear();
    page.bbtnSaveOper->click();
    QCOMPARE(app.messageTexts().size(), 1);
    QVERIFY(app.messageTexts()[0] != QStringLiteral("The data was saved in the device."));
    QCOMPARE(stored(*app.simulator, "OperPasw", 3), std::string("4"));
    QCOMPARE(model.rows()[3].OldPass, std::optional<std::string>("0"));

    // Clearing the table and reading it again shows that operator 3's name was stored by the first
    // save, although the second save failed.
    page.btnClearOperTable->click();
    page.bbtnReadOper->click();
    QCOMPARE(model.rows()[2].Name, std::string("Šćepan"));
}

void OperatorsKeysPagesTest::operatorButtonsAndFilesWorkWithoutARegister() {
    TAppFixture app;
    app.show();
    TOperatorsPage& page = operatorsPage(app);
    const auto enabled = [&] {
        // The buttons are listed in this order: read, save, clear, import, export. With no
        // register, only import is enabled.
        return QList<bool>{page.bbtnReadOper->isEnabled(), page.bbtnSaveOper->isEnabled(),
                           page.btnClearOperTable->isEnabled(), page.btnImportOper->isEnabled(),
                           page.btnExportOper->isEnabled()};
    };
    QCOMPARE(enabled(), (QList<bool>{false, false, false, true, false}));

    const QString good = app.path("operators.csv");
    // The first line is a header and is skipped. Fields are quoted and split by semicolons, and a
    // doubled quote stands for one quote, so "Ana; ""A""" becomes Ana; "A". The last field of row
    // 1, "1", shows as "Yes" in column 6. After the import, clear and export are enabled, while
    // read and save still need a register.
    writeFile(good,
              "Operator;Name\r\n\"2\";\"Ana; \"\"A\"\"\";\"22\";\"1\";\"0\";\"1\";\"0\";\r\n"
              "\"5\";\"Pera\";\"5\";\"0\";\"0\";\"0\";\"1\";\r\n");
    app.dialogs.queueFileName(good);
    page.btnImportOper->click();
    QCOMPARE(page.fdmt_Operators().rowCount(), 2);
    QCOMPARE(page.fdmt_Operators().rows()[0].Name, std::string("Ana; \"A\""));
    QCOMPARE(page.fdmt_Operators().index(1, 6).data().toString(), QStringLiteral("Yes"));
    QCOMPARE(enabled(), (QList<bool>{false, false, true, true, true}));

    // A bad file changes nothing; the question comes first.
    const QString bad = app.path("bad.csv");
    writeFile(bad, "header\r\n\"1\";\"Zika\";\"1\";\r\n\"0\";\"Laza\";\"1\";\r\n");
    app.dialogs.queueFileName(bad);
    page.btnImportOper->click();
    QCOMPARE(app.messageTexts(),
             (QStringList{"Importing will clear the current table.",
                          "Line 3, column \"Operator\": must lie between 1 and 30"}));
    QCOMPARE(page.fdmt_Operators().rowCount(), 2);

    // The export writes what the import reads; a name that is only an
    // extension writes nothing.
    app.dialogs.messages().clear();
    const QString exported = app.path("out.csv");
    app.dialogs.queueFileName(exported);
    page.btnExportOper->click();
    // The success message puts CR LF before the path. Importing the exported file gives back equal
    // rows.
    QCOMPARE(app.messageTexts(), QStringList{"Successful export to:\r\n" + exported});
    const std::vector<Operator> before = page.fdmt_Operators().rows();
    app.dialogs.queueFileName(exported);
    page.btnImportOper->click();
    QCOMPARE(page.fdmt_Operators().rows(), before);
    app.dialogs.messages().clear();
    // ".csv" is an extension with no name, so it is refused with a message and no file is created.
    app.dialogs.queueFileName(app.path(".csv"));
    page.btnExportOper->click();
    QCOMPARE(app.messageTexts(), QStringList{"Wrong file name."});
    QVERIFY(!QFile::exists(app.path(".csv")));

    page.btnClearOperTable->click();
    QCOMPARE(enabled(), (QList<bool>{false, false, false, true, false}));
    // The export starts with the UTF-8 byte order mark, followed by the quoted header. Clearing
    // the table disables clear and export again.
    QVERIFY(fileContent(exported).startsWith("\xEF\xBB\xBF\"Operator\";"));
}

void OperatorsKeysPagesTest::keysFollowTheConnectionAndSaveByKeyId() {
    TSimAppFixture app;
    app.show();
    TKeysPage& page = keysPage(app);
    // The page is disabled until a connection exists, and it is enabled once connected. Showing it
    // reads nothing, and the default model has 8 programmable keys.
    QVERIFY(!page.isEnabled());
    QCOMPARE(page.dbg_DKeys->toolTip(),
             QStringLiteral("To multi-select, use \"Ctrl\" and left click"));
    app.connect();
    keysPage(app);
    QVERIFY(page.isEnabled());
    QCOMPARE(page.fdmt_DKeys().rowCount(), 0);  // not read when shown
    QCOMPARE(page.MaxProgrammableKeys(), 8);
    page.bbtnReadDkeys->click();
    QCOMPARE(page.fdmt_DKeys().rowCount(), 8);
    QCOMPARE(headers(page.fdmt_DKeys()), (QStringList{"Key", "PLU"}));

    // Rows moved about keep their keys: the PLU goes where KeyID says.
    page.fdmt_DKeys().setRows({{4, 40}, {2, 20}});
    page.bbtnSaveDkeys->click();
    QCOMPARE(app.messageTexts().last(), QStringLiteral("The data was saved in the device."));
    QCOMPARE(stored(*app.simulator, "DPxx_PluCode", 3), std::string("40"));
    QCOMPARE(stored(*app.simulator, "DPxx_PluCode", 1), std::string("20"));
    QCOMPARE(stored(*app.simulator, "DPxx_PluCode", 0), std::string("1"));

    // Emptying the PLU of row 0 (key 4) stops the save. The message gives the row 1-based and
    // names the key, and index 3 keeps 40.
    setCell(page.fdmt_DKeys(), 0, 1, QString());
    page.bbtnSaveDkeys->click();
    QCOMPARE(app.messageTexts().last(), QStringLiteral("Row 1: key 4 has no PLU."));
    QCOMPARE(stored(*app.simulator, "DPxx_PluCode", 3), std::string("40"));

    // Deleting a row asks first.
    page.dbg_DKeys->setCurrentIndex(page.fdmt_DKeys().index(1, 0));
    app.dialogs.messages().queueAnswer(kDialogNo);
    QTest::keyClick(page.dbg_DKeys, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(page.fdmt_DKeys().rowCount(), 2);
    app.dialogs.messages().queueAnswer(kDialogYes);
    QTest::keyClick(page.dbg_DKeys, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(page.fdmt_DKeys().rowCount(), 1);
    QCOMPARE(app.messageTexts().last(), QStringLiteral("Delete record?"));
}

void OperatorsKeysPagesTest::qn12HasNoKeysToRead() {
    TSimAppFixture app("QN 12");
    app.show();
    app.connect();
    TKeysPage& page = keysPage(app);
    // A preloaded row shows that reading on a model with 0 keys clears the table, and it does so
    // without any message.
    page.fdmt_DKeys().setRows({{1, 5}});
    page.bbtnReadDkeys->click();
    QCOMPARE(page.MaxProgrammableKeys(), 0);
    QCOMPARE(page.fdmt_DKeys().rowCount(), 0);
    QCOMPARE(app.messageTexts(), QStringList());
}

void OperatorsKeysPagesTest::stockGroupPageHasOnlyItsInertControls() {
    TSimAppFixture app;
    app.show();
    app.connect();
    app.window->showPage(pgStockGrp);
    auto* page = qobject_cast<TStockGroupsPage*>(app.window->page(pgStockGrp));
    QVERIFY(page != nullptr);
    // OpraviControlite(false/true) turns the stock buttons off and on. Clicking them then adds no
    // rows and shows no messages.
    app.window->OpraviControlite(false);
    QVERIFY(!page->btnReadStock->isEnabled());
    app.window->OpraviControlite(true);
    QVERIFY(page->btnReadStock->isEnabled());
    page->btnReadStock->click();
    page->btnSaveStock->click();
    QCOMPARE(page->dbgStock->rowCount(), 0);
    QCOMPARE(app.messageTexts(), QStringList());
}

QTEST_MAIN(OperatorsKeysPagesTest)
#include "operators_keys_pages_test.moc"
