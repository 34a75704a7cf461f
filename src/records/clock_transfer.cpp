#include "records/clock_transfer.h"

#include <stdexcept>

#include "link/commands.h"
#include "records/param_table.h"
#include "util/answer_field.h"

namespace tessel {

TAutoDateTime isAutoDateTimeON(TFiscalDevice& device) {
    const TParamDescription& p = *findParam("DaylightSavingMinutes");
    TAutoDateTime result;
    result.outcome = runCommand(device, cmd::kParameter, paramReadText(p));
    if (!result.outcome.succeeded()) return result;
    try {
        result.on = controlValue(p, get_AnswerField(u'\t', 1, result.outcome.answer)).checked;
    } catch (const std::invalid_argument&) {
        result.on = false;
    }
    return result;
}

TClockRead readClock(TFiscalDevice& device) {
    TClockRead read;
    read.outcome = runCommand(device, cmd::kReadDateTime, {});
    if (read.outcome.succeeded())
        read.time = parseRegisterDateTime(get_AnswerField(u'\t', 1, read.outcome.answer));
    return read;
}

TClockWrite writeClock(TFiscalDevice& device, const TLocalDateTime& t, bool autoDateTime) {
    TClockWrite write;
    const ParamText text{FieldText::plain("Date", registerDateTimeFor(t, autoDateTime))};
    write.sent = text.text();
    write.outcome = runCommand(device, cmd::kSetDateTime, text);
    return write;
}

}  // namespace tessel
