/*
 * Handles the CSV record files read by `check` and `write`: their options, their read options, and
 * reports of their problems. fileUsable reports to stderr before a write, and finishCheck gives
 * the check's final report; both print through printProblems. A file is usable only when it has no
 * problems, and warnings are printed but never block it.
 */
#include "cli/record_file.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <ostream>

#include "cli/output.h"

namespace tessel::cli {

namespace {

// Each problem becomes {"line", "column", "reason"}; no problems yield [] rather than null.
nlohmann::ordered_json problemsJson(const std::vector<CsvProblem>& problems) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const CsvProblem& p : problems)
        list.push_back({{"line", p.line}, {"column", p.column}, {"reason", p.reason}});
    return list;
}

std::string encodingLine(const CsvReadReport& report) {
    return std::string("encoding: ") + encodingName(report.encoding) +
           (report.guessed ? " (not UTF-8; chosen by its letters, --encoding overrides)" : "");
}

// Every problem and warning, and what to do about a header that is not one.
void printProblems(std::ostream& out, const CsvReadReport& report, const RecordFileArguments& a) {
    for (const CsvProblem& p : report.problems) out << problemText(p) << '\n';
    for (const CsvProblem& p : report.warnings) out << "warning: " << problemText(p) << '\n';
    const bool header = std::any_of(report.problems.begin(), report.problems.end(),
                                    [](const CsvProblem& p) { return p.line == 1; });
    if (header && !a.noHeader)
        out << "The first line must be the table's header; give --no-header for a file "
               "without one.\n";
}

}  // namespace

void addRecordFileOptions(CLI::App* command, RecordFileArguments& a) {
    command->add_option("FILE", a.file, "CSV file")->required();
    command
        ->add_option("--encoding", a.encoding,
                     "The file's encoding; by default UTF-8, or when it is not, Windows-1251 "
                     "for Cyrillic text and Windows-1250 for Latin")
        ->check(CLI::IsMember({encodingName(TextFileEncoding::utf8),
                               encodingName(TextFileEncoding::cp1250),
                               encodingName(TextFileEncoding::cp1251)}));
    command->add_flag("--no-header", a.noHeader,
                      "The file has no header: its first line is a record");
}

CsvReadOptions csvReadOptions(const RecordFileArguments& a) {
    // An empty encoding is passed to encodingNamed as it is.
    return {a.noHeader ? CsvHeader::absent : CsvHeader::required, encodingNamed(a.encoding)};
}

bool fileUsable(Context& context, const CsvReadReport& report, const RecordFileArguments& a) {
    // The encoding is named only when it was guessed; a UTF-8 file adds no line.
    if (report.guessed) context.err << a.file << ": " << encodingLine(report) << '\n';
    printProblems(context.err, report, a);
    return report.problems.empty();
}

ExitStatus finishCheck(Context& context, const CsvReadReport& report, std::size_t rows,
                       const char* what, const RecordFileArguments& a,
                       nlohmann::ordered_json json) {
    const bool ok = report.problems.empty();
    if (context.options.json) {
        nlohmann::ordered_json out;
        out["ok"] = ok;
        out["encoding"] = encodingName(report.encoding);
        out["guessed"] = report.guessed;
        out[what] = rows;
        out["problems"] = problemsJson(report.problems);
        out["warnings"] = problemsJson(report.warnings);
        // update merges the caller's members; a key that is already present takes the caller's
        // value.
        out.update(json);
        context.out << oneLineJson(out) << '\n';
    } else {
        context.out << encodingLine(report) << '\n';
        printProblems(context.out, report, a);
        // The count line appears only without problems; otherwise the problems printed above are
        // the report.
        if (ok) context.out << rows << ' ' << what << ", no problems\n";
    }
    return ok ? ExitStatus::success : ExitStatus::deviceError;
}

}  // namespace tessel::cli
