#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/context.h"
#include "records/backup.h"
#include "records/record_transfer.h"

namespace tessel::cli {

// What a delete of a range or of the whole table sent, reported in place of
// a count, which the register does not give: {"from": F, "to": T} or "all"
// in JSON, "PLU F..T" or "all" as text.
struct DeletedScope {
    nlohmann::ordered_json json;
    std::string text;
};
// `what` names the record as the text shows it ("PLU", "client").
DeletedScope deletedRange(const std::string& what, int from, int to);
DeletedScope deletedAll();

// What a transfer of records did, as the command line reports it.
struct TransferReport {
    const CommandOutcome& outcome;
    int done = 0;
    int commands = 0;
    bool stopped = false;
    bool failed = false;
    int failedNumber = 0;                // the record it failed or stopped at; 0: none
    std::string failedMember;            // the JSON member naming it ("failedPlu")
    std::string failedWhat;              // how the error line names it ("PLU")
    std::optional<std::string> refusal;  // rows refused before anything was sent
};

// The end of a transfer: with --json one summary object (ok, code, message,
// the count under `doneName`, commands, stopped, the failed record) merged
// with `json`; otherwise one count line on `textOut`. A failure also goes to
// stderr; a refusal is a usage error, a stop by Ctrl+C the user's cancel.
// A delete's `scope` stands in place of the count when its command went
// through.
ExitStatus finishTransfer(Context& context, const TransferReport& report, const char* doneName,
                          nlohmann::ordered_json json, std::ostream& textOut,
                          const std::optional<DeletedScope>& scope = std::nullopt);

// The same for operators and keys; `what` names the record ("operator", "key").
ExitStatus finishRecords(Context& context, const RecordTransfer& t, const char* doneName,
                         const std::string& what, nlohmann::ordered_json json,
                         std::ostream& textOut,
                         const std::optional<DeletedScope>& scope = std::nullopt);

// A dry run's result: with --json {"ok": true, "dryRun": true, ...details,
// "unchanged": N}; otherwise the line "unchanged: N".
ExitStatus finishDryRun(Context& context, nlohmann::ordered_json details, int unchanged);

// A dry run's tally, record by record: the changed fields of a record as
// the line "changed NAME N: LABEL "BEFORE" -> "AFTER", ..." (not with
// --json) and the entry {KEY: N, "fields": {LABEL: [BEFORE, AFTER]}}; a
// record without a change counts as unchanged, a new one is "added NAME N".
class TDryRun {
public:
    TDryRun(Context& context, std::string name, std::string key);
    void added(int number);
    void begin(int number);
    // A field that differs.
    void change(const std::string& label, const std::string& before, const std::string& after);
    void end();
    // Every record of an engine's difference: added, changed or unchanged.
    void show(const TSectionDifference& difference);
    // finishDryRun with "added" (when `withAdded`), "changed" and the count.
    ExitStatus finish(bool withAdded);

private:
    Context& fContext;
    std::string fName, fKey;
    nlohmann::ordered_json fAdded = nlohmann::ordered_json::array();
    nlohmann::ordered_json fChanged = nlohmann::ordered_json::array();
    nlohmann::ordered_json fFields;
    std::string fLine;
    int fNumber = 0;
    int fUnchanged = 0;
};

// One field of a dry run's change line: ` LABEL "BEFORE" -> "AFTER"`, escaped,
// after a "," unless it is the first.
std::string changeText(bool first, const std::string& label, const std::string& before,
                       const std::string& after);

}  // namespace tessel::cli
