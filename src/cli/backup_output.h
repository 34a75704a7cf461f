#pragma once

// How the command line shows a backup comparison and how a backup or a
// restore ended.

#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/context.h"
#include "cli/exit_status.h"
#include "records/backup.h"
#include "records/backup_transfer.h"

namespace tessel::cli {

// Per section "SECTION: A added, R removed, C changed, U unchanged", then a
// line per record: `  changed PLU 20: Price "9.99" -> "2.50"`,
// `  added client 3`, `  removed key 4`; the values are the register's (or
// the second file's) and the file's.
void printDifference(std::ostream& out, const std::vector<TSectionDifference>& sections);

// [{"section": S, "added": A, "removed": R, "changed": C, "unchanged": U,
//   "records": [{"record": NAME, "kind": K, "fields": {LABEL: [REGISTER, FILE]}}]}]
nlohmann::ordered_json differenceJson(const std::vector<TSectionDifference>& sections);

// The end of a backup or a restore: with --json one object (ok, code,
// message, commands, stopped, the section and record it ended at) merged
// with `json`, otherwise its failure on stderr. A refusal is a usage error,
// a stop by Ctrl+C the user's cancel.
ExitStatus finishBackupRun(Context& context, const TBackupOutcome& run,
                           nlohmann::ordered_json json);

}  // namespace tessel::cli
