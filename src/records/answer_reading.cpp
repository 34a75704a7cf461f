/*
 * Turns answer texts into values or TAnswerFault records, and turns a command outcome into a
 * failure that carries such a fault.
 */
#include "records/answer_reading.h"

#include "errors/error_codes.h"
#include "util/int_text.h"
#include "util/message_text.h"

namespace tessel {

namespace {

// A sign and digits only: a number, if a large one.
bool isWholeNumberText(std::string_view text) {
    // A lone sign leaves nothing after it, so it is not a number.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

TAnswerRead<std::int32_t> answerInteger(std::string_view parameter, std::string_view text) {
    if (const auto value = textToInt32(text)) return *value;
    std::int32_t code = err::kOutputNotInteger;
    // textToInt32 refused the text. Digits that only overflow get a limit code by their sign, so
    // "-99999999999" is below and "99999999999" above, while "12a" stays not-an-integer.
    if (isWholeNumberText(text))
        code = text.front() == '-' ? err::kOutputBelowIntegerLimit : err::kOutputAboveIntegerLimit;
    return TAnswerFault{
        code, std::string(parameter), std::string(text),
        messageText(QT_TRANSLATE_NOOP("Records", "'%1' is not a valid integer value"),
                    {std::string(text)})};
}

TAnswerRead<TRegisterTime> answerDateTime(std::string_view parameter, std::string_view text) {
    // Any text that readRegisterDateTime rejects becomes the not-by-protocol fault.
    if (const auto time = readRegisterDateTime(text)) return *time;
    return TAnswerFault{
        err::kAnswerNotByProtocol, std::string(parameter), std::string(text),
        messageText(QT_TRANSLATE_NOOP("Records", "not a register date and time: \"%1\""),
                    {std::string(text)})};
}

TAnswerFault recordFieldFault(std::string_view label, std::string_view text,
                              std::string_view reason) {
    return TAnswerFault{err::kAnswerNotByProtocol, std::string(label), std::string(text),
                        messageText(QT_TRANSLATE_NOOP("Records", "%1 \"%2\": %3"),
                                    {messageText(std::string(label).c_str()), std::string(text),
                                     std::string(reason)})};
}

// Every answer part is cleared, so nothing from the unreadable answer reaches the caller; the
// fault itself is kept in unreadable.
CommandOutcome unreadableAnswer(CommandOutcome answered, TAnswerFault fault) {
    answered.completed = false;
    answered.statusError = false;
    answered.code = fault.code;
    answered.message = fault.message;
    answered.detail.clear();
    answered.fields.clear();
    answered.answer.clear();
    answered.status.clear();
    answered.unreadable = std::move(fault);
    return answered;
}

}  // namespace tessel
