#pragma once

// Reading a record table's file (articles, operators, clients) the one way
// all three share: its encoding, its header, its lines and numbers given
// twice. The tables parse and check their own values.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/csv.h"
#include "records/record_problem.h"
#include "util/text_file_encoding.h"

namespace tessel {

// What the first line of a file is.
enum class CsvHeader {
    skipped,   // a header, whatever it holds (the window's import)
    required,  // the table's own header, its columns in their order
    absent,    // none: the first line is a record
};

struct CsvReadOptions {
    CsvHeader header = CsvHeader::skipped;
    std::optional<TextFileEncoding> encoding;  // none: UTF-8, else chosen by the letters
};

// What reading a file found besides its rows. Nothing of a file with
// problems is used; warnings say what the register will take otherwise.
struct CsvReadReport {
    std::vector<CsvProblem> problems;
    std::vector<CsvProblem> warnings;
    TextFileEncoding encoding = TextFileEncoding::utf8;
    bool guessed = false;  // the code page was chosen by the file's letters
};

template <class Record>
struct RecordImport : CsvReadReport {
    std::vector<Record> rows;  // of the lines without a problem, in file order
    std::vector<int> lines;    // the line of each row

    void add(Record&& record, int line) {
        rows.push_back(std::move(record));
        lines.push_back(line);
    }
};

// A table's file.
struct CsvTable {
    std::vector<std::string> header;  // the display labels, the number's first
    std::size_t rowLimit = 0;         // records a file may hold; 0: no limit
};

// Goes through a file: its header checked as the options say, blank lines
// skipped, a line past the row limit refused (and the rest left).
class TRecordFileReader {
public:
    TRecordFileReader(std::string_view bytes, const CsvReadOptions& options, const CsvTable& table,
                      CsvReadReport& report);

    // The lines that hold records.
    const std::vector<TCsvLine>& lines() const { return fLines; }

    // Notes what a line gave: its number when the number column took it,
    // and its problems (warnings among them). A number given on an earlier
    // line too is a problem naming both lines. True when the line is a row.
    bool take(const TCsvLine& line, std::optional<int> number,
              const std::vector<FieldProblem>& problems);

private:
    void checkHeader(const TCsvLine* first);

    const CsvTable& fTable;
    CsvReadReport& fReport;
    std::vector<TCsvLine> fLines;
    std::map<int, int> fLineOfNumber;
};

// The header of a table whose file has its fields as columns, in order.
template <class Field>
std::vector<std::string> fieldsHeader(int count, const char* (*label)(Field)) {
    std::vector<std::string> labels;
    for (int c = 0; c < count; ++c) labels.push_back(label(static_cast<Field>(c)));
    return labels;
}

// Takes the values of a line whose columns are the fields in their order
// (`count` of them) through `set`, each prepared by `clean`: a problem for
// every value refused. False when the first field, the number, was refused.
template <class Field, class Set, class Clean>
bool lineFields(const TCsvLine& line, int count, Set set, const char* (*label)(Field), Clean clean,
                std::vector<FieldProblem>& problems) {
    bool numbered = true;
    for (int c = 0; c < count; ++c) {
        const auto field = static_cast<Field>(c);
        const auto at = static_cast<std::size_t>(c);
        const std::string value = clean(at < line.values.size() ? line.values[at] : "", field);
        if (const auto refusal = set(field, value)) {
            problems.push_back(refusedField(label(field), *refusal));
            numbered = numbered && c != 0;
        }
    }
    return numbered;
}

}  // namespace tessel
