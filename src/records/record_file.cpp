/*
 * Turns a record table's file into its record lines and records what goes wrong in a report owned
 * by the caller. The constructor decodes the bytes, notes the encoding and whether it was guessed,
 * splits the text into CSV lines, checks the header when it is required, and keeps the non-blank
 * lines up to the table's row limit. The table code then parses each kept line and passes it to
 * take, which files its problems and warnings and refuses a number seen on an earlier line. fTable
 * and fReport are references, so both must outlive the reader.
 */
#include "records/record_file.h"

#include <algorithm>

#include "util/ini_file.h"
#include "util/message_text.h"

namespace tessel {

namespace {

// A header as a person may have typed it: blanks around, any case.
bool sameLabel(std::string_view given, std::string_view label) {
    return iniNamesEqual(trimBlanks(given), label);
}

std::string joined(const std::vector<std::string>& values) {
    std::string out;
    // Labels are joined with ";", so {"No", "Name"} gives "No;Name".
    for (const std::string& v : values) out += (out.empty() ? "" : ";") + v;
    return out;
}

}  // namespace

TRecordFileReader::TRecordFileReader(std::string_view bytes, const CsvReadOptions& options,
                                     const CsvTable& table, CsvReadReport& report)
    : fTable(table), fReport(report) {
    const DecodedTextFile file = decodeTextFile(bytes, options.encoding);
    report.encoding = file.encoding;
    report.guessed = file.guessed;
    std::vector<TCsvLine> lines = readCsv(file.text);
    const std::size_t first = options.header == CsvHeader::absent ? 0 : 1;
    if (options.header == CsvHeader::required) checkHeader(lines.empty() ? nullptr : &lines[0]);
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (lines[i].blank) continue;
        // Only kept lines count, not blank ones. With rowLimit 3 the fourth record line gets a
        // TooManyRows problem, and reading stops there, so later lines are neither kept nor
        // reported.
        if (table.rowLimit > 0 && fLines.size() == table.rowLimit) {
            report.problems.push_back({lines[i].number, table.header.front(),
                                       refusalText({FieldRefusal::Reason::TooManyRows, 0,
                                                    static_cast<int>(table.rowLimit)})});
            break;
        }
        fLines.push_back(std::move(lines[i]));
    }
}

void TRecordFileReader::checkHeader(const TCsvLine* first) {
    const std::vector<std::string> given = first ? first->values : std::vector<std::string>{};
    const auto anywhere = [&given](const std::string& label) {
        return std::any_of(given.begin(), given.end(),
                           [&label](const std::string& g) { return sameLabel(g, label); });
    };
    // When none of the table's labels appears anywhere, the line is taken as no header at all and
    // one problem is reported, instead of one for every column.
    if (std::none_of(fTable.header.begin(), fTable.header.end(), anywhere)) {
        fReport.problems.push_back(
            {1, fTable.header.front(),
             messageText(QT_TRANSLATE_NOOP("Records", "the first line is not the header \"%1\""),
                         {joined(fTable.header)})});
        return;
    }
    // Each label not in its own column is reported. Given "Name;No" for the labels No, Name, No is
    // "not column 1" and Name is "not column 2". Extra columns after the table's labels are not
    // checked.
    for (std::size_t i = 0; i < fTable.header.size(); ++i) {
        const std::string& label = fTable.header[i];
        if (i < given.size() && sameLabel(given[i], label)) continue;
        fReport.problems.push_back(
            {1, label,
             anywhere(label)
                 ? messageText(QT_TRANSLATE_NOOP("Records", "not column %1 of the header"),
                               {std::to_string(i + 1)})
                 : messageText(QT_TRANSLATE_NOOP("Records", "missing from the header"))});
    }
}

bool TRecordFileReader::take(const TCsvLine& line, std::optional<int> number,
                             const std::vector<FieldProblem>& problems) {
    bool row = true;
    for (const FieldProblem& p : problems) {
        (p.warning ? fReport.warnings : fReport.problems)
            .push_back({line.number, p.column, p.reason});
        // Warnings alone leave the line a row, and any other problem refuses it.
        row = row && p.warning;
    }
    if (!number) return row;
    const auto [earlier, first] = fLineOfNumber.emplace(*number, line.number);
    if (first) return row;
    fReport.problems.push_back(
        {line.number, fTable.header.front(),
         messageText(QT_TRANSLATE_NOOP("Records", "%1 is also on line %2"),
                     {std::to_string(*number), std::to_string(earlier->second)})});
    return false;
}

}  // namespace tessel
