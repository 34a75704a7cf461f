/*
 * Checks an amount against the direction's rule and sends it as hundredths, with the direction's
 * number as the first field. When the register takes the command, the first three tab-separated
 * fields of its answer become the amounts.
 */
#include "records/cash_in_out.h"

#include "link/commands.h"
#include "util/answer_field.h"
#include "util/message_text.h"

namespace tessel {

namespace {

// Eleven significant digits, two of them decimals.
constexpr std::int64_t kMaxCashHundredths = 99'999'999'999;

}  // namespace

// The caption names the entry by direction, and the limits are in hundredths, up to
// kMaxCashHundredths.
TAmountRule cashAmountRule(TCashDirection direction) {
    return {direction == TCashDirection::in ? QT_TRANSLATE_NOOP("Records", "Input cash:")
                                            : QT_TRANSLATE_NOOP("Records", "Output cash:"),
            1, kMaxCashHundredths, TRounding::halfAway};
}

ParamText cashInOutText(TCashDirection direction, std::string_view amount) {
    const TAmountRule rule = cashAmountRule(direction);
    // The amount is converted before any command is built, so a refused amount sends nothing.
    const std::int64_t hundredths = amountOf(amount, rule);
    // The enum's value is the field: 0 for in, 1 for out.
    return {static_cast<int>(direction),
            FieldText::plain(rule.caption, hundredthsText(hundredths))};
}

TCashResult cashInOut(TFiscalDevice& device, TCashDirection direction, std::string_view amount) {
    TCashResult result;
    result.outcome = runCommand(device, cmd::kCashInOut, cashInOutText(direction, amount));
    // The amounts are filled only when the command succeeded; otherwise they stay empty.
    if (result.outcome.succeeded()) {
        const std::string& answer = result.outcome.answer;
        result.amounts =
            TCashAmounts{get_AnswerField(u'\t', 1, answer), get_AnswerField(u'\t', 2, answer),
                         get_AnswerField(u'\t', 3, answer)};
    }
    return result;
}

}  // namespace tessel
