#pragma once

// Taking a backup of the register and restoring one onto it, through the
// same transfers the pages run.

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "records/backup.h"
#include "records/command_outcome.h"
#include "records/long_operation.h"

namespace tessel {

class TFiscalDevice;

// How a backup or a restore ended.
struct TBackupOutcome {
    CommandOutcome outcome;  // the command that ended it when one failed, else the last one
    bool failed = false;
    bool stopped = false;                   // the observer asked to stop, between two records
    std::optional<TBackupSection> endedIn;  // where it failed or stopped
    std::string failedRecord;               // the record or parameter that failed
    std::string refusal;                    // why nothing (more) was sent, in English
    int commands = 0;
    int done = 0;  // records the last section went through whole

    bool completed() const { return !failed && !stopped && refusal.empty(); }
};

// Reads the identification the connection left, every parameter of the
// parameters, communication and corrections pages, the keys, the operators
// (with their passwords: a file leaves them out unless asked), the articles
// skipping the gaps, and the clients. A model without tables has none.
TBackupOutcome readRegisterBackup(TFiscalDevice& device, TBackup& backup,
                                  TOperationObserver& observer);

struct TRestoreOptions {
    std::set<TBackupSection> sections;  // empty: all of them
    bool dryRun = false;
    bool forceModel = false;  // restore onto a register of another model
};

using TWrittenRecord = std::pair<TBackupSection, TRecordKey>;

struct TRestoreRun {
    TBackupOutcome outcome;
    TBackupDifference difference;  // of the chosen sections, register against file
    std::vector<TWrittenRecord> written;
    // The written records read back: what is not as the file has it.
    std::vector<TSectionDifference> mismatches;

    bool matches() const { return mismatches.empty(); }
};

// Writes the added and changed records of `difference` (the register,
// `current`, against the file, `target`), section by section in restore
// order, then reads back what it wrote. Records only on the register are
// left alone; the serial number, the fiscal state, the clock and the
// journal are never written. A dry run, and a target of another model
// unless forced, write nothing.
TRestoreRun restoreBackup(TFiscalDevice& device, const TBackup& current, const TBackup& target,
                          const TBackupDifference& difference, const TRestoreOptions& options,
                          TOperationObserver& observer);

// Whether both are of one model, as a restore checks it.
bool sameModel(const TBackup& current, const TBackup& target);

// The comparison a restore works from: only the chosen sections.
TBackupDifference restoreDifference(const TBackup& current, const TBackup& target,
                                    const TRestoreOptions& options);

}  // namespace tessel
