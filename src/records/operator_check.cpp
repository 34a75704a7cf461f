/*
 * Checks an operator against the limits of its fields and finds the first row of a set a save
 * would refuse. refusedRows is given the operator count, each row's ID and operatorProblems to
 * judge each row.
 */
#include "records/operator_check.h"

namespace tessel {

std::vector<FieldProblem> operatorProblems(const Operator& op) {
    using enum OperatorField;
    std::vector<FieldProblem> problems;
    const OperatorFieldInfo& id = operatorFieldInfo(ID);
    checkRange(problems, id.label, op.ID, id.minimum, id.maximum);
    checkText(problems, operatorFieldInfo(Name).label, op.Name, kOperatorNameLength,
              FieldEncoding::Name);
    checkText(problems, operatorFieldInfo(NewPass).label, op.NewPass, kOperatorPasswordLength,
              FieldEncoding::Secret);
    return problems;
}

std::optional<RowRefusal> refusedOperatorRows(std::span<const Operator> rows) {
    return refusedRows(
        rows, kOperatorCount, [](const Operator& op) { return op.ID; }, operatorProblems);
}

}  // namespace tessel
