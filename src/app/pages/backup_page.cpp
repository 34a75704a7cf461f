/*
 * Drives the Backup and restore page, with each button handler inside a try block that reports any
 * exception under the handler's name. Compare and restore first pick a file with chooseFile and
 * only then read the whole register with readRegister, so a cancelled dialog sends no command.
 * Register reads and restores run inside a scoped TPageOperation with the progress bar and locked
 * navigation, and Stop is enabled only for that scope. showDifference fills the tree and the
 * summary line, which later steps may overwrite.
 */
#include "app/pages/backup_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/app_dialogs.h"
#include "app/dm.h"
#include "app/pages/named_widget.h"
#include "app/pages/page_operation.h"
#include "app/pages/shell.h"
#include "records/backup_file.h"
#include "records/backup_transfer.h"
#include "util/message_text.h"

namespace tessel {

namespace {

// A Qt file-dialog filter with the backup files first, then every file, separated by ;;.
const QString kFilter = QStringLiteral("Tessel backup (*.json);;All files (*)");

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

TBackupPage::TBackupPage(TShell& shell, QWidget* parent)
    : TPage(shell, TAccess::WhenConnected, parent),
      bbtnSaveBackup(named(new QPushButton(tr("Save backup...")), "bbtnSaveBackup")),
      bbtnCompareBackup(
          named(new QPushButton(tr("Compare with register...")), "bbtnCompareBackup")),
      bbtnRestoreBackup(named(new QPushButton(tr("Restore...")), "bbtnRestoreBackup")),
      bbtnStopBackup(named(new QPushButton(tr("Stop")), "bbtnStopBackup")),
      gProgress(named(new QProgressBar, "gProgress")),
      tvDifference(named(new QTreeWidget, "tvDifference")),
      lblBackupSummary(named(new QLabel, "lblBackupSummary")) {
    // The three columns hold the record or field name, the register's value and the file's value,
    // matching the items showDifference adds.
    tvDifference->setHeaderLabels({tr("Record"), tr("Register"), tr("File")});
    tvDifference->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Stop stays off until an operation starts.
    bbtnStopBackup->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnSaveBackup, bbtnCompareBackup, bbtnRestoreBackup, bbtnStopBackup})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(gProgress);
    layout->addWidget(lblBackupSummary);
    layout->addWidget(tvDifference, 1);

    connect(bbtnSaveBackup, &QPushButton::clicked, this, &TBackupPage::bbtnSaveBackupClick);
    connect(bbtnCompareBackup, &QPushButton::clicked, this, &TBackupPage::bbtnCompareBackupClick);
    connect(bbtnRestoreBackup, &QPushButton::clicked, this, &TBackupPage::bbtnRestoreBackupClick);
    // Stop asks the shell's stop token to halt the running operation and then disables itself, so
    // the request is made once per run.
    connect(bbtnStopBackup, &QPushButton::clicked, this, [this] {
        this->shell().stopToken().request();
        bbtnStopBackup->setEnabled(false);
    });
}

void TBackupPage::setCommandsEnabled(bool Value) {
    for (QPushButton* b : {bbtnSaveBackup, bbtnCompareBackup, bbtnRestoreBackup})
        b->setEnabled(Value);
}

bool TBackupPage::readRegister(TBackup& backup) {
    TBackupOutcome run;
    {
        // The operation lives only for this block, so it has ended before Stop is turned off and
        // any result is shown.
        TPageOperation operation(shell(), gProgress, /*lockNavigation=*/true);
        bbtnStopBackup->setEnabled(true);
        run = readRegisterBackup(shell().dm().fDevice, backup, operation);
    }
    // When no command was sent and no answer was unreadable, nothing is shown.
    bbtnStopBackup->setEnabled(false);
    // An answer that could not be read is shown with the record it was for.
    if (run.outcome.unreadable)
        shell().showException("readRegisterBackup",
                              run.outcome.message + " (" + run.failedRecord + ")");
    else if (run.commands > 0)
        shell().StatusUpdate(run.outcome);
    // Whether the read completed decides the caller's next step, whatever was reported above.
    return run.completed();
}

bool TBackupPage::chooseFile(TBackup& backup) {
    const QString path = shell().dialogs().openFileName(tr("Open backup"), kFilter);
    // An empty path means the dialog was cancelled, and false is returned without any message.
    if (path.isEmpty()) return false;
    std::string error;
    auto file = readBackupFile(path.toStdString(), error);
    if (!file) {
        // readBackupFile gives no value on failure and leaves the reason in error, which is shown
        // here.
        shell().dm().misc.show_MyAlert(error);
        return false;
    }
    backup = std::move(*file);
    return true;
}

void TBackupPage::showDifference(const std::vector<TSectionDifference>& sections) {
    // The tree is rebuilt from scratch on every call.
    tvDifference->clear();
    int toWrite = 0;
    for (const TSectionDifference& s : sections) {
        auto* section = new QTreeWidgetItem(tvDifference);
        // Example: a section with 3 differing records and 10 unchanged reads as "name: 3
        // different, 10 unchanged".
        section->setText(0, tr("%1: %2 different, %3 unchanged")
                                .arg(q(messageText(backupSectionName(s.section))))
                                .arg(s.records.size())
                                .arg(s.unchanged));
        for (const TRecordDifference& r : s.records) {
            auto* record = new QTreeWidgetItem(section);
            record->setText(
                0, q(messageText(differenceKindName(r.kind)) + " " + recordName(s.section, r.key)));
            for (const TFieldChange& f : r.fields)
                new QTreeWidgetItem(record, {q(f.field), q(f.registerValue), q(f.fileValue)});
            // Records of the removed kind are not counted, so the summary counts only the records
            // a restore writes.
            if (r.kind != TRecordDifference::Kind::removed) ++toWrite;
        }
    }
    // Depth 0 opens the sections to show their records and leaves the field rows folded.
    tvDifference->expandToDepth(0);
    lblBackupSummary->setText(toWrite == 0 ? tr("The register holds what the file holds.")
                                           : tr("A restore writes %1 records.").arg(toWrite));
}

void TBackupPage::bbtnSaveBackupClick() {
    try {
        const QString path = shell().dialogs().saveFileName(tr("Save backup"), kFilter,
                                                            QStringLiteral("register.json"));
        if (path.isEmpty()) return;
        // A path that cannot be written is told before the register is read.
        if (const auto problem = backupFileProblem(path.toStdString())) {
            shell().dm().misc.show_MyAlert(*problem);
            return;
        }
        TBackup backup;
        if (!readRegister(backup)) return;
        // The password question comes after the read, so a failed read never asks it, and only a
        // Yes keeps the passwords.
        backup.withPasswords = shell().dm().misc.myQuestion(
                                   tr("Keep the operators' passwords in the file?").toStdString(),
                                   "", TMiscDialogTypes::qstn_YesNo_FBtn) == kDialogYes;
        std::string error;
        if (!writeBackupFile(path.toStdString(), backup, error))
            shell().dm().misc.show_MyAlert(error);
        else
            lblBackupSummary->setText(tr("Saved to %1.").arg(path));
    } catch (const std::exception& e) {
        shell().showException("bbtnSaveBackupClick", e.what());
    }
}

void TBackupPage::bbtnCompareBackupClick() {
    try {
        TBackup file;
        TBackup current;
        // The file is chosen first, and the register is read only when the file was read.
        if (!chooseFile(file) || !readRegister(current)) return;
        showDifference(compareBackups(current, file).sections);
    } catch (const std::exception& e) {
        shell().showException("bbtnCompareBackupClick", e.what());
    }
}

void TBackupPage::bbtnRestoreBackupClick() {
    try {
        TBackup file;
        TBackup current;
        if (!chooseFile(file) || !readRegister(current)) return;
        TRestoreOptions options;
        // Default options, with forceModel not yet set, decide what differs and what would be
        // written.
        const TBackupDifference difference = restoreDifference(current, file, options);
        showDifference(difference.sections);
        // With nothing to write, the difference stays shown and no question is asked.
        if (difference.toWrite() == 0) return;
        auto& misc = shell().dm().misc;
        // A different model asks about forceModel, and that Yes also stands as the write
        // confirmation. The same model asks to confirm the number of records.
        if (!sameModel(current, file)) {
            options.forceModel =
                misc.myQuestion(
                    tr("The backup is of a %1 register and this register is a %2. "
                       "Restore all the same?")
                        .arg(q(file.identification.model), q(current.identification.model))
                        .toStdString(),
                    "", TMiscDialogTypes::qstn_YesNo_FBtn) == kDialogYes;
            // A No leaves the register untouched.
            if (!options.forceModel) return;
        } else if (misc.myQuestion(tr("Write %1 records to the register?")
                                       .arg(difference.toWrite())
                                       .toStdString(),
                                   "", TMiscDialogTypes::qstn_YesNo_FBtn) != kDialogYes) {
            return;
        }
        TRestoreRun run;
        {
            // This is the same scoped operation as in readRegister, so navigation is locked and
            // Stop works during the writes.
            TPageOperation operation(shell(), gProgress, /*lockNavigation=*/true);
            bbtnStopBackup->setEnabled(true);
            run =
                restoreBackup(shell().dm().fDevice, current, file, difference, options, operation);
        }
        bbtnStopBackup->setEnabled(false);
        // When commands went out and StatusUpdate returns false, the tree and summary from before
        // the write stay as they were.
        if (run.outcome.commands > 0 && !shell().StatusUpdate(run.outcome.outcome)) return;
        // Records read back unlike the file replace the tree. Otherwise the summary tells how many
        // records were written and whether Stop cut the run short.
        if (!run.matches()) {
            showDifference(run.mismatches);
            lblBackupSummary->setText(tr("Read back, these records are not as in the file."));
        } else {
            lblBackupSummary->setText(run.outcome.stopped
                                          ? tr("Stopped after %1 records.").arg(run.written.size())
                                          : tr("Written %1 records.").arg(run.written.size()));
        }
    } catch (const std::exception& e) {
        shell().showException("bbtnRestoreBackupClick", e.what());
    }
}

}  // namespace tessel
