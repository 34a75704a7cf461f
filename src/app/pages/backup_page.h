#pragma once

#include "app/pages/page.h"
#include "records/backup.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace tessel {

// The Backup and restore page: the register's settings and tables saved to
// one file, a file compared with the register as a tree (section, record,
// field: register value and file value), and a restore that shows that tree
// and asks before it writes. Only while connected.
class TBackupPage : public TPage {
    Q_OBJECT
public:
    explicit TBackupPage(TShell& shell, QWidget* parent = nullptr);

    QPushButton* bbtnSaveBackup;
    QPushButton* bbtnCompareBackup;
    QPushButton* bbtnRestoreBackup;
    QPushButton* bbtnStopBackup;
    QProgressBar* gProgress;
    QTreeWidget* tvDifference;
    QLabel* lblBackupSummary;

    void setCommandsEnabled(bool Value) override;

private:
    void bbtnSaveBackupClick();
    void bbtnCompareBackupClick();
    void bbtnRestoreBackupClick();
    // The register read whole; false when the read did not complete.
    bool readRegister(TBackup& backup);
    // Chooses and reads a backup file; false, with the reason shown, when none.
    bool chooseFile(TBackup& backup);
    void showDifference(const std::vector<TSectionDifference>& sections);
};

}  // namespace tessel
