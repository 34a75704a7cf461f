#include "records/operator_csv.h"

#include "records/csv.h"

namespace tessel {

namespace {

constexpr OperatorField fieldAt(int column) {
    return static_cast<OperatorField>(column);
}

// Every column but the name is a number.
std::string cleaned(std::string value, OperatorField field) {
    return field == OperatorField::Name ? value : cleanedNumber(std::move(value));
}

}  // namespace

std::string operatorsCsv(std::span<const Operator> operators, TCsvValues how) {
    TCsvWriter writer(how);
    std::vector<std::string> values;
    for (int c = 0; c < kOperatorFieldCount; ++c)
        values.push_back(operatorFieldInfo(fieldAt(c)).label);
    writer.addLine(values);
    for (const Operator& op : operators) {
        values.clear();
        for (int c = 0; c < kOperatorFieldCount; ++c)
            values.push_back(operatorFieldText(op, fieldAt(c)));
        writer.addLine(values);
    }
    return writer.text();
}

OperatorImport importOperators(std::string_view fileText) {
    OperatorImport result;
    const std::vector<TCsvLine> lines = readCsv(fileText);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const TCsvLine& line = lines[i];
        if (line.blank) continue;
        Operator op;
        bool refused = false;
        for (int c = 0; c < kOperatorFieldCount; ++c) {
            const auto at = static_cast<std::size_t>(c);
            const std::string value =
                cleaned(at < line.values.size() ? line.values[at] : "", fieldAt(c));
            if (const auto refusal = setOperatorField(op, fieldAt(c), value)) {
                result.problems.push_back(
                    {line.number, operatorFieldInfo(fieldAt(c)).label, *refusal});
                refused = true;
            }
        }
        op.OldPass.reset();
        if (!refused) result.rows.push_back(std::move(op));
    }
    return result;
}

}  // namespace tessel
