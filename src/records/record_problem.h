#pragma once

// What the checks of records find before anything goes to the register:
// the same checks serve a file, a grid and a backup.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "records/article.h"
#include "records/param_text.h"
#include "records/record_transfer.h"

namespace tessel {

// A value of a record the register would refuse or, as a warning, take
// otherwise than written.
struct FieldProblem {
    std::string column;  // the column's header
    std::string reason;  // in the interface's language
    bool warning = false;
};

// A problem of a file, on its line (from 1).
struct CsvProblem {
    int line = 0;
    std::string column;
    std::string reason;
};

// "Line L, column "C": reason".
std::string problemText(const CsvProblem& problem);

// A value its field refused, as a problem of that column.
FieldProblem refusedField(const char* column, const FieldRefusal& refusal);

// Appends the refusal of an integer outside minimum..maximum.
void checkRange(std::vector<FieldProblem>& problems, const char* column, int value, int minimum,
                int maximum);
// Appends the refusal of a text that cannot go to the register as it is (a
// control character, a letter its encoding cannot carry) or that is longer
// than `maximum` characters.
void checkText(std::vector<FieldProblem>& problems, const char* column, const std::string& text,
               std::size_t maximum, FieldEncoding encoding);

// The first row a save must not send: a number outside 1..maximum or given
// twice, else the first error `problemsOf` finds (`row` from 1).
template <class Record, class Number, class Problems>
std::optional<RowRefusal> refusedRows(std::span<const Record> rows, int maximum, Number number,
                                      Problems problemsOf) {
    std::vector<int> numbers;
    for (const Record& r : rows) numbers.push_back(number(r));
    if (auto refusal = refusedNumbers(numbers, maximum)) return refusal;
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (FieldProblem& p : problemsOf(rows[i]))
            if (!p.warning)
                return RowRefusal{
                    RowRefusal::Reason::BadField, static_cast<int>(i) + 1, numbers[i], maximum,
                    std::move(p.column),          std::move(p.reason)};
    return std::nullopt;
}

}  // namespace tessel
