/*
 * Turns record-value checks into interface texts. A file problem becomes one line naming its line
 * and column. Range and text checks append a FieldProblem to the caller's list rather than stop at
 * the first.
 */
#include "records/record_problem.h"

#include "util/message_text.h"
#include "util/utf8.h"

namespace tessel {

std::string problemText(const CsvProblem& problem) {
    return messageText(QT_TRANSLATE_NOOP("Records", "Line %1, column \"%2\": %3"),
                       {std::to_string(problem.line), problem.column, problem.reason});
}

FieldProblem refusedField(const char* column, const FieldRefusal& refusal) {
    return {column, refusalText(refusal)};
}

void checkRange(std::vector<FieldProblem>& problems, const char* column, int value, int minimum,
                int maximum) {
    if (value < minimum || value > maximum)
        problems.push_back(
            refusedField(column, {FieldRefusal::Reason::OutOfRange, minimum, maximum}));
}

void checkText(std::vector<FieldProblem>& problems, const char* column, const std::string& text,
               std::size_t maximum, FieldEncoding encoding) {
    // An encoding or character refusal wins over length, so a text gets at most one problem;
    // length counts code points, not bytes.
    if (const auto refusal = fieldTextRefusal(column, text, encoding))
        problems.push_back({column, fieldTextReason(*refusal)});
    else if (codePointCount(text) > maximum)
        problems.push_back(
            refusedField(column, {FieldRefusal::Reason::TooLong, 0, static_cast<int>(maximum)}));
}

}  // namespace tessel
