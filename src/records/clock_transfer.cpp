/*
 * Reads and sets the register's clock and asks whether it switches summer time itself. Each
 * function runs one command through runCommand and folds its answer into a small result. The
 * two-argument writeClock checks the time, reads the summer-time option and then sets the clock,
 * keeping any refusal of that read beside the write.
 */
#include "records/clock_transfer.h"

#include "link/commands.h"
#include "records/answer_reading.h"
#include "records/param_table.h"
#include "util/answer_field.h"

namespace tessel {

TAutoDateTime isAutoDateTimeON(TFiscalDevice& device) {
    const TParamDescription& p = *findParam("DaylightSavingMinutes");
    TAutoDateTime result;
    result.outcome = runCommand(device, cmd::kParameter, paramReadText(p));
    if (!result.outcome.succeeded()) return result;
    // The first answer field holds the parameter's value.
    const auto value = readControlValue(p, get_AnswerField(u'\t', 1, result.outcome.answer));
    // An unreadable value or an unchecked one leaves on false.
    result.on = value && value->checked;
    return result;
}

TClockRead readClock(TFiscalDevice& device) {
    TClockRead read;
    read.outcome = runCommand(device, cmd::kReadDateTime, {});
    if (!read.outcome.succeeded()) return read;
    const auto time = answerDateTime(kClockAnswer, get_AnswerField(u'\t', 1, read.outcome.answer));
    if (time)
        read.time = *time;
    else
        read.outcome = unreadableAnswer(std::move(read.outcome), time.fault());
    return read;
}

TClockWrite writeClock(TFiscalDevice& device, const TLocalDateTime& t, bool autoDateTime) {
    TClockWrite write;
    const ParamText text{FieldText::plain("Date", registerDateTimeFor(t, autoDateTime))};
    write.sent = text.text();
    write.outcome = runCommand(device, cmd::kSetDateTime, text);
    return write;
}

TClockWrite writeClock(TFiscalDevice& device, const TLocalDateTime& t) {
    registerDateTimeFor(t, false);  // refuses a time the register cannot hold, first
    const TAutoDateTime autoDateTime = isAutoDateTimeON(device);
    TClockWrite write = writeClock(device, t, autoDateTime.on);
    // A refused option read still lets the write go without the DST mark, since on stays false;
    // the refusal is kept for the caller.
    if (!autoDateTime.outcome.succeeded()) write.summerTimeRefusal = autoDateTime.outcome;
    return write;
}

}  // namespace tessel
