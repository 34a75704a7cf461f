#pragma once

#include <optional>
#include <span>
#include <vector>

#include "records/operator.h"
#include "records/record_problem.h"

namespace tessel {

// Every value of an operator the register refuses: a limit of its field.
// The one place an operator is checked: the file, the grid's save and a
// restore use it.
std::vector<FieldProblem> operatorProblems(const Operator& op);

// The first row saveOperators does not send: an ID outside 1..30 or given
// twice, or a value operatorProblems refuses.
std::optional<RowRefusal> refusedOperatorRows(std::span<const Operator> rows);

}  // namespace tessel
