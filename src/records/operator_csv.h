#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/operator.h"
#include "records/record_file.h"

namespace tessel {

// The operator file: a header of display labels, then one line per operator,
// columns Operator, Name, Password, Access Xreport mode, Access Z report
// mode, Access programming, Access EJ; the rights as 1 or 0.
std::string operatorsCsv(std::span<const Operator> operators, TCsvValues how = TCsvValues::exact);

// A whole operator file, checked before anything uses it (record_file.h):
// the rows of its lines and every problem, in file order. Blank lines are
// skipped. Numbers may use a decimal comma and lose one blank; a blank
// value is 0 (the name stays empty). Every operator is checked as a save
// checks it (operatorProblems) and a number may stand on one line only. The
// old password is not known.
using OperatorImport = RecordImport<Operator>;
OperatorImport importOperators(std::string_view fileBytes, const CsvReadOptions& options = {});

}  // namespace tessel
