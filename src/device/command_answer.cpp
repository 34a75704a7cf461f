/*
 * Splits a register's answer into a command's output parameters. cut_ByFields and cut_PedalData
 * fill outputs from a field list that is already split. cut_ByDelimiters walks the raw answer
 * using each output's delimiter attribute. cut_JournalLine parses a one-character type, a comma
 * and one or two further parts. Writes go through setOutput, which ignores indexes past the
 * outputs.
 */
#include "device/command_answer.h"

#include <utility>

#include "errors/error_codes.h"
#include "util/fd_misc.h"

namespace tessel {
namespace {

void setOutput(TIOParameters& outputs, int index, std::string value) {
    if (index < outputs.Count()) outputs.GetItem(index).Value = std::move(value);
}

// substr that never throws: past the end is empty.
std::string part(const std::string& text, std::size_t from, std::size_t count = std::string::npos) {
    return from < text.size() ? text.substr(from, count) : std::string();
}

std::size_t toSize(std::int32_t value) {
    // Negative or zero lengths and positions count as 0.
    return value > 0 ? static_cast<std::size_t>(value) : 0;
}

std::string delimiterOf(const TIOItem& item) {
    return TFDMisc::prepare_SpecialSymbol(item.Delimiter.Value);
}

// The value of a text delimiter placed after its parameter; takes what it
// used off the working copy.
std::string beforeText(std::string& rest, const TIOItem& item) {
    const std::string delimiter = delimiterOf(item);
    // An empty delimiter is not searched for, since it would match at 0; the whole rest then
    // becomes the value.
    const std::size_t at = delimiter.empty() ? std::string::npos : rest.find(delimiter);
    if (at == std::string::npos) return std::exchange(rest, {});
    std::string value = rest.substr(0, at);
    // Removes the value plus the delimiter's declared Length, not the size of the prepared
    // delimiter text.
    rest.erase(0, at + toSize(item.Delimiter.Length));
    return value;
}

}  // namespace

void cut_ByFields(const StringList& fields, TIOParameters& outputs) {
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) setOutput(outputs, i, fields[i]);
}

void cut_PedalData(const StringList& fields, TIOParameters& outputs) {
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        // The first field's first character and its remainder fill outputs 0 and 1; from 2 on,
        // output i takes field i-1.
        if (i == 0) setOutput(outputs, 0, part(fields[0], 0, 1));
        if (i == 1) setOutput(outputs, 1, part(fields[0], 1));
        if (i >= 2) setOutput(outputs, i, fields[i - 1]);
    }
}

void cut_ByDelimiters(const std::string& answer, TIOParameters& outputs) {
    // rest is a working copy that character and text delimiters consume; position delimiters read
    // the original answer.
    std::string rest = answer;
    const int count = outputs.Count();
    for (int i = 0; i < count; ++i) {
        TIOItem& item = outputs.GetItem(i);
        const TDelimiterAttribute& d = item.Delimiter;
        const bool before = d.RelativePosition == TDelimiterPositionStyle::BeforeParameter;
        const bool last = i + 1 == count;
        switch (d.DelimiterType) {
            case TDelimiterType::Character:
                if (!before) {
                    item.Value = TFDMisc::get_Value_Before(rest, delimiterOf(item), true);
                } else if (last) {
                    item.Value = TFDMisc::get_Value_BetweenDelimiters(rest, true, true,
                                                                      delimiterOf(item), {});
                } else {
                    // The value runs between this item's delimiter and the next item's; the last
                    // item has no closing delimiter.
                    item.Value = TFDMisc::get_Value_BetweenDelimiters(
                        rest, true, true, delimiterOf(item), delimiterOf(outputs.GetItem(i + 1)));
                }
                break;
            case TDelimiterType::SomeText: {
                const std::string delimiter = delimiterOf(item);
                const std::size_t at = delimiter.empty() ? std::string::npos : rest.find(delimiter);
                // A trailing delimiter, or a leading one found later in the rest, is cut like a
                // trailing one.
                if (!before || (at != std::string::npos && at > 0)) {
                    item.Value = beforeText(rest, item);
                    break;
                }
                // A leading text delimiter opens the last value there is.
                if (at == 0) rest.erase(0, toSize(d.Length));
                item.Value = beforeText(rest, item);
                return;
            }
            case TDelimiterType::Position: {
                const std::size_t position = toSize(d.Position);
                const std::size_t previous =
                    i == 0 ? 0 : toSize(outputs.GetItem(i - 1).Delimiter.Position);
                if (before) {
                    // Position is 1-based here, so Position 5 with Length 3 takes characters 4 to
                    // 6 of the answer.
                    item.Value = part(answer, i == 0 ? 0 : position - 1, toSize(d.Length));
                } else if (i == 0) {
                    item.Value = part(answer, 0, position);
                } else {
                    // The value is counted from the previous item's Position; the last item takes
                    // everything from there.
                    item.Value = last ? part(answer, previous) : part(answer, previous, position);
                }
                break;
            }
        }
    }
}

std::int32_t cut_JournalLine(const std::string& answer, bool threeParts, TIOParameters& outputs) {
    // An empty answer is a success that leaves the outputs untouched.
    if (answer.empty()) return err::kSuccess;
    setOutput(outputs, 0, answer.substr(0, 1));
    // Only a comma at index 1 may follow the type. A one-character answer passes the two-part form
    // with an empty second part.
    if (answer.size() > 1 && answer[1] != ',') return err::kAnswerNotByProtocol;
    const std::string rest = part(answer, 2);
    if (!threeParts) {
        setOutput(outputs, 1, rest);
        return err::kSuccess;
    }
    const std::size_t comma = rest.find(',');
    if (comma == std::string::npos) return err::kAnswerNotByProtocol;
    setOutput(outputs, 1, rest.substr(0, comma));
    // "S,12,abc" gives "S", "12" and "abc"; the third part keeps any further commas.
    setOutput(outputs, 2, rest.substr(comma + 1));
    return err::kSuccess;
}

}  // namespace tessel
