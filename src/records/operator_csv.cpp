/*
 * Writes operators as CSV and reads them back. Columns follow the OperatorField order, so column c
 * holds field c, and the header is the fields' labels. Import fills each line's operator through
 * setOperatorField, adds operatorProblems, and hands the row to the reader, which decides whether
 * it joins the result.
 */
#include "records/operator_csv.h"

#include "records/csv.h"
#include "records/operator_check.h"

namespace tessel {

namespace {

// Holds only while the enum lists its kOperatorFieldCount fields in column order.
constexpr OperatorField fieldAt(int column) {
    return static_cast<OperatorField>(column);
}

// Every column but the name is a number.
std::string cleaned(std::string value, OperatorField field) {
    return field == OperatorField::Name ? value : cleanedNumber(std::move(value));
}

const char* label(OperatorField field) {
    return operatorFieldInfo(field).label;
}

std::vector<std::string> fileHeader() {
    return fieldsHeader(kOperatorFieldCount, label);
}

}  // namespace

std::string operatorsCsv(std::span<const Operator> operators, TCsvValues how) {
    TCsvWriter writer(how);
    writer.addLine(fileHeader());
    std::vector<std::string> values;
    for (const Operator& op : operators) {
        values.clear();
        for (int c = 0; c < kOperatorFieldCount; ++c)
            values.push_back(operatorFieldText(op, fieldAt(c)));
        writer.addLine(values);
    }
    return writer.text();
}

OperatorImport importOperators(std::string_view fileBytes, const CsvReadOptions& options) {
    // Built once and shared by every import.
    static const CsvTable table{fileHeader()};
    OperatorImport result;
    TRecordFileReader reader(fileBytes, options, table, result);
    for (const TCsvLine& line : reader.lines()) {
        Operator op;
        std::vector<FieldProblem> problems;
        const bool numbered = lineFields(
            line, kOperatorFieldCount,
            [&op](OperatorField f, std::string_view v) { return setOperatorField(op, f, v); },
            label, cleaned, problems);
        for (FieldProblem& p : operatorProblems(op)) problems.push_back(std::move(p));
        // A row from a file never carries a known old password, so a save reads it from the
        // register first.
        op.OldPass.reset();
        // The ID goes to the reader only when lineFields reports the line numbered.
        if (reader.take(line, numbered ? std::optional(op.ID) : std::nullopt, problems))
            result.add(std::move(op), line.number);
    }
    return result;
}

}  // namespace tessel
