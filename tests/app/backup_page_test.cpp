// The Backup and restore page against the in-process register: a backup,
// the comparison tree shown before anything is written, and the restore.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "app/pages/backup_page.h"
#include "support/sim_fixture.h"

using namespace tessel;
using tessel::testing::TSimAppFixture;

class BackupPageTest : public QObject {
    Q_OBJECT
private slots:
    void aComparisonIsShownAsATreeBeforeARestoreWrites();
};

void BackupPageTest::aComparisonIsShownAsATreeBeforeARestoreWrites() {
    TSimAppFixture app;
    app.simulator->registerState().update([](sim::RegisterState& s) {
        s.articles[9].name = "Tea";
        s.articles[9].price = 900;
    });
    app.show();
    app.connect();
    auto& page = app.shownPage<TBackupPage>(pgBackup);
    const QString file = app.path(QStringLiteral("register.json"));

    app.dialogs.queueFileName(file);
    app.dialogs.messages().queueAnswer(kDialogNo);  // no passwords
    page.bbtnSaveBackup->click();
    QVERIFY(QFile::exists(file));

    app.simulator->registerState().update(
        [](sim::RegisterState& s) { s.articles.at(9).price = 1; });
    app.dialogs.queueFileName(file);
    page.bbtnCompareBackup->click();
    const QList<QTreeWidgetItem*> records = page.tvDifference->findItems(
        QStringLiteral("changed PLU 9"), Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0]->parent()->text(0), QStringLiteral("articles: 1 different, 0 unchanged"));
    QCOMPARE(records[0]->childCount(), 1);
    QCOMPARE(records[0]->child(0)->text(0), QStringLiteral("Price"));
    QCOMPARE(records[0]->child(0)->text(1), QStringLiteral("0.01"));
    QCOMPARE(records[0]->child(0)->text(2), QStringLiteral("9.00"));

    // Declined: the tree was shown and nothing is written.
    app.dialogs.queueFileName(file);
    app.dialogs.messages().queueAnswer(kDialogNo);
    page.bbtnRestoreBackup->click();
    QCOMPARE(app.simulator->registerState().snapshot().articles.at(9).price, 1);

    app.dialogs.queueFileName(file);
    app.dialogs.messages().queueAnswer(kDialogYes);
    page.bbtnRestoreBackup->click();
    QCOMPARE(app.simulator->registerState().snapshot().articles.at(9).price, 900);
    QCOMPARE(page.lblBackupSummary->text(), QStringLiteral("Written 1 records."));
    QVERIFY(page.bbtnRestoreBackup->isEnabled());
    QVERIFY(!page.bbtnStopBackup->isEnabled());

    // A folder that does not exist is told before the register is read: the
    // refusal queued for the next command is still there afterwards.
    app.simulator->faults().queue({sim::FaultKind::deviceError, -105004});
    const qsizetype shown = app.messageTexts().size();
    const QString missing = app.path(QStringLiteral("missing/register.json"));
    app.dialogs.queueFileName(missing);
    page.bbtnSaveBackup->click();
    QCOMPARE(
        app.messageTexts().mid(shown),
        QStringList{QStringLiteral("Cannot write %1: No such file or directory").arg(missing)});
    QVERIFY(app.simulator->faults().next().has_value());
}

QTEST_MAIN(BackupPageTest)
#include "backup_page_test.moc"
