/*
 * Turns the result of a record transfer or a dry run into the command line's report. With --json
 * it writes one summary line on the context's output; otherwise it writes a text line. Any failure
 * also gets an error line on the context's error stream. finishRecords builds a TransferReport
 * from a RecordTransfer and passes it to finishTransfer, which picks the code, message and exit
 * status. TDryRun collects a dry run record by record: begin, then change for each differing
 * field, then end, or added for a new record. show drives that sequence from an engine's
 * difference, and finish hands the tally to finishDryRun.
 */
#include "cli/record_output.h"

#include <cctype>
#include <ostream>
#include <vector>

#include "cli/output.h"
#include "errors/error_codes.h"
#include "errors/error_text.h"

namespace tessel::cli {

// The text joins `what` with the bounds, so deletedRange("PLU", 1, 50) gives {"from": 1, "to": 50}
// and "PLU 1..50".
DeletedScope deletedRange(const std::string& what, int from, int to) {
    return {{{"from", from}, {"to", to}},
            what + ' ' + std::to_string(from) + ".." + std::to_string(to)};
}

DeletedScope deletedAll() {
    return {"all", "all"};
}

ExitStatus finishTransfer(Context& context, const TransferReport& r, const char* doneName,
                          nlohmann::ordered_json json, std::ostream& textOut,
                          const std::optional<DeletedScope>& scope) {
    // Code 0 means success. The checks run as refusal, then failure, then stop, so a refusal
    // outranks a failure, and a failure's own code outranks the cancel code.
    std::int32_t code = 0;
    std::string message;
    if (r.refusal) {
        code = err::kInvalidParameter;
        message = *r.refusal;
    } else if (r.failed) {
        code = r.outcome.code;
        message = r.outcome.message;
    } else if (r.stopped) {
        code = err::kCanceledByUser;
        message = errorText_ByCode(code, TErrorLanguages::English);
    }
    // The record is named only when the transfer failed or stopped at a real record; number 0
    // means there is none.
    const bool named = (r.failed || r.stopped) && r.failedNumber != 0;
    // A delete's scope replaces the count unless the command failed; after a failure the plain
    // count done is reported.
    const bool scoped = scope && !r.failed;
    if (context.options.json) {
        nlohmann::ordered_json summary;
        summary["ok"] = code == 0;
        summary["code"] = code;
        summary["message"] = message;
        summary[doneName] = scoped ? scope->json : nlohmann::ordered_json(r.done);
        summary["commands"] = r.commands;
        summary["stopped"] = r.stopped;
        if (named) summary[r.failedMember] = r.failedNumber;
        if (r.failed) putUnreadable(summary, r.outcome);
        // The caller's `json` is merged last, so any member it shares with the summary overrides
        // the summary's value.
        summary.update(json);
        context.out << oneLineJson(summary) << '\n';
    } else {
        textOut << doneName << ' ' << (scoped ? scope->text : std::to_string(r.done)) << " ("
                << r.commands << " commands)\n";
    }
    // Success ends here, so every path below has a nonzero code.
    if (code == 0) return ExitStatus::success;
    // With --json the summary carries the error; it is not repeated on stderr.
    if (r.refusal) {
        if (!context.options.json) context.err << usageErrorLine(message) << '\n';
        return ExitStatus::usageError;
    }
    const auto& unreadable = r.outcome.unreadable;
    std::string line;
    // On this path the message is escaped, and the record and parameter names are joined into one
    // parenthesis. Record 12 with parameter "price" ends the line with " (PLU 12, price)"; with
    // only the parameter it ends " (price)".
    if (r.failed && unreadable) {
        // The record and the field of it the register's text was meant for.
        line = errorLine(code, escapedText(message));
        std::vector<std::string> names;
        if (named) names.push_back(r.failedWhat + " " + std::to_string(r.failedNumber));
        if (!unreadable->parameter.empty()) names.push_back(escapedText(unreadable->parameter));
        for (std::size_t i = 0; i < names.size(); ++i)
            line += (i == 0 ? " (" : ", ") + names[i] + (i + 1 == names.size() ? ")" : "");
    } else {
        line = errorLine(code, message);
        if (named) line += " (" + r.failedWhat + " " + std::to_string(r.failedNumber) + ")";
    }
    if (!context.options.json) context.err << line << '\n';
    // A stop returns deviceError whatever the outcome holds. Other failures take their status from
    // the command's outcome.
    if (r.stopped) return ExitStatus::deviceError;
    return commandExitStatus(r.outcome);
}

ExitStatus finishRecords(Context& context, const RecordTransfer& t, const char* doneName,
                         const std::string& what, nlohmann::ordered_json json,
                         std::ostream& textOut, const std::optional<DeletedScope>& scope) {
    std::string member = "failed" + what;
    // Index 6 is the first letter after "failed", so what "operator" gives the member
    // "failedOperator".
    member[6] = static_cast<char>(std::toupper(static_cast<unsigned char>(member[6])));
    TransferReport report{t.outcome,      t.done, t.commands, t.stopped,   t.failed,
                          t.failedNumber, member, what,       std::nullopt};
    // Setting a refusal makes finishTransfer report a usage error instead of a failure.
    if (t.refused) report.refusal = rowRefusalText(*t.refused, what);
    // The failed parameter is added to the caller's JSON before the merge, so it appears only in
    // the JSON summary.
    if (t.failed && !t.failedParameter.empty()) json["failedParameter"] = t.failedParameter;
    return finishTransfer(context, report, doneName, std::move(json), textOut, scope);
}

ExitStatus finishDryRun(Context& context, nlohmann::ordered_json details, int unchanged) {
    if (context.options.json) {
        nlohmann::ordered_json json;
        json["ok"] = true;
        json["dryRun"] = true;
        json.update(details);
        json["unchanged"] = unchanged;
        context.out << oneLineJson(json) << '\n';
    } else {
        context.out << "unchanged: " << unchanged << '\n';
    }
    return ExitStatus::success;
}

TDryRun::TDryRun(Context& context, std::string name, std::string key)
    : fContext(context), fName(std::move(name)), fKey(std::move(key)) {}

// Numbers are kept for finish, and without --json the text line is written at once.
void TDryRun::added(int number) {
    fAdded.push_back(number);
    if (!fContext.options.json) fContext.out << "added " << fName << ' ' << number << '\n';
}

// Starts a record by clearing its fields and starting its change line; every begin must reach end
// before the next begin.
void TDryRun::begin(int number) {
    fNumber = number;
    fFields = nlohmann::ordered_json::object();
    fLine = "changed " + fName + ' ' + std::to_string(number) + ":";
}

void TDryRun::change(const std::string& label, const std::string& before,
                     const std::string& after) {
    // An empty fFields marks the first field, which joins with a space; later fields join with ",
    // ". A label given twice keeps one JSON member holding the later pair but appears twice in the
    // text.
    fLine += changeText(fFields.empty(), label, before, after);
    fFields[label] = {before, after};
}

void TDryRun::end() {
    // A record with no field change only adds to the unchanged total and gets neither a line nor
    // an entry.
    if (fFields.empty()) {
        ++fUnchanged;
        return;
    }
    fChanged.push_back({{fKey, fNumber}, {"fields", fFields}});
    if (!fContext.options.json) fContext.out << fLine << '\n';
}

void TDryRun::show(const TSectionDifference& difference) {
    // The difference's own unchanged count is added first. A changed record with an empty field
    // list is also counted as unchanged, through end.
    fUnchanged += difference.unchanged;
    for (const TRecordDifference& record : difference.records) {
        if (record.kind == TRecordDifference::Kind::added) {
            added(record.key.first);
            continue;
        }
        begin(record.key.first);
        // The register's value is shown as before and the file's value as after.
        for (const TFieldChange& change : record.fields)
            this->change(change.field, change.registerValue, change.fileValue);
        end();
    }
}

ExitStatus TDryRun::finish(bool withAdded) {
    nlohmann::ordered_json details;
    if (withAdded) details["added"] = fAdded;
    details["changed"] = fChanged;
    return finishDryRun(fContext, std::move(details), fUnchanged);
}

std::string changeText(bool first, const std::string& label, const std::string& before,
                       const std::string& after) {
    // changeText(true, "price", "1.00", "2.00") gives ` price "1.00" -> "2.00"`.
    return std::string(first ? " " : ", ") + label + " \"" + escapedText(before, true) +
           "\" -> \"" + escapedText(after, true) + "\"";
}

}  // namespace tessel::cli
