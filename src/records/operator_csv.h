#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/article_csv.h"
#include "records/operator.h"

namespace tessel {

// The operator file: a header of display labels, then one line per operator,
// columns Operator, Name, Password, Access Xreport mode, Access Z report
// mode, Access programming, Access EJ; the rights as 1 or 0.
std::string operatorsCsv(std::span<const Operator> operators, TCsvValues how = TCsvValues::exact);

// A whole operator file, checked before anything uses it: the rows of every
// line after the first, and every value refused, in file order. Blank lines
// are skipped. Numbers may use a decimal comma and lose one blank; a blank
// value is 0 (the name stays empty). The old password is not known.
struct OperatorImport {
    std::vector<Operator> rows;
    std::vector<CsvProblem> problems;
};
OperatorImport importOperators(std::string_view fileText);

}  // namespace tessel
