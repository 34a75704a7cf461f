/*
 * Renders a backup comparison as text or as JSON and reports how a backup or restore ended. Both
 * renderings count each section's records by kind with countOf. finishBackupRun adds the section
 * and record the run ended at to the JSON and passes a TransferReport to finishTransfer together
 * with an empty count line.
 */
#include "cli/backup_output.h"

#include <algorithm>
#include <sstream>

#include "cli/output.h"
#include "cli/record_output.h"

namespace tessel::cli {

namespace {

// The number of the section's listed records that have the given kind.
int countOf(const TSectionDifference& s, TRecordDifference::Kind kind) {
    return static_cast<int>(std::count_if(s.records.begin(), s.records.end(),
                                          [kind](const auto& r) { return r.kind == kind; }));
}

}  // namespace

void printDifference(std::ostream& out, const std::vector<TSectionDifference>& sections) {
    using Kind = TRecordDifference::Kind;
    for (const TSectionDifference& s : sections) {
        out << backupSectionName(s.section) << ": " << countOf(s, Kind::added) << " added, "
            << countOf(s, Kind::removed) << " removed, " << countOf(s, Kind::changed)
            << " changed, " << s.unchanged << " unchanged\n";
        for (const TRecordDifference& r : s.records) {
            out << "  " << differenceKindName(r.kind) << ' '
                << escapedText(recordName(s.section, r.key));
            // Only changed records list their fields; first tells changeText whether a field opens
            // the line.
            if (r.kind == Kind::changed) {
                out << ':';
                bool first = true;
                for (const TFieldChange& f : r.fields) {
                    out << changeText(first, f.field, f.registerValue, f.fileValue);
                    first = false;
                }
            }
            out << '\n';
        }
    }
}

nlohmann::ordered_json differenceJson(const std::vector<TSectionDifference>& sections) {
    using Kind = TRecordDifference::Kind;
    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    for (const TSectionDifference& s : sections) {
        nlohmann::ordered_json records = nlohmann::ordered_json::array();
        for (const TRecordDifference& r : s.records) {
            nlohmann::ordered_json fields = nlohmann::ordered_json::object();
            // Each field maps to a two-element array, register value then file value; a record
            // with no field changes gets an empty object.
            for (const TFieldChange& f : r.fields) fields[f.field] = {f.registerValue, f.fileValue};
            records.push_back({{"record", recordName(s.section, r.key)},
                               {"kind", differenceKindName(r.kind)},
                               {"fields", std::move(fields)}});
        }
        json.push_back({{"section", backupSectionName(s.section)},
                        {"added", countOf(s, Kind::added)},
                        {"removed", countOf(s, Kind::removed)},
                        {"changed", countOf(s, Kind::changed)},
                        {"unchanged", s.unchanged},
                        {"records", std::move(records)}});
    }
    return json;
}

ExitStatus finishBackupRun(Context& context, const TBackupOutcome& run,
                           nlohmann::ordered_json json) {
    if (run.endedIn) {
        json["section"] = backupSectionName(*run.endedIn);
        // The failing record is named only when the run reports a section it ended in.
        if (!run.failedRecord.empty()) json["failedRecord"] = run.failedRecord;
    }
    std::optional<std::string> refusal;
    // An empty refusal text means there was no refusal, so the report carries std::nullopt.
    if (!run.refusal.empty()) refusal = run.refusal;
    const TransferReport report{run.outcome, run.done, run.commands, run.stopped, run.failed,
                                0,           "",       "",           refusal};
    // In text mode, a run that did not complete and has a known failing record prints that record,
    // escaped, on stderr.
    if (!context.options.json && !run.completed() && !run.failedRecord.empty())
        context.err << "at " << escapedText(run.failedRecord) << '\n';
    // The command prints its own summary; the count line would say nothing more.
    std::ostringstream countLine;
    return finishTransfer(context, report, "done", std::move(json), countLine);
}

}  // namespace tessel::cli
