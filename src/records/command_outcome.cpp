#include "records/command_outcome.h"

#include "device/fiscal_device.h"
#include "errors/err_container.h"
#include "errors/error_codes.h"

namespace tessel {

bool isSilentNotFound(std::int32_t code) {
    return code == err::kPluNotFound || code == err::kClientNotFound;
}

CommandOutcome refusedOutcome(const FieldTextRefusal& refusal) {
    CommandOutcome outcome;
    outcome.code = err::kInvalidParameter;
    outcome.message = fieldTextRefusalText(refusal);
    return outcome;
}

bool isRefusedBeforeSending(const CommandOutcome& outcome) {
    return !outcome.completed && !outcome.statusError && outcome.code == err::kInvalidParameter;
}

CommandOutcome runCommand(TFiscalDevice& device, std::uint16_t command,
                          const ParamText& parameters) {
    if (parameters.refusal()) return refusedOutcome(*parameters.refusal());
    CommandOutcome outcome;
    std::string answer;
    // The exchange sets the flag only when an answer arrives; cleared here,
    // a time-out after a status error is not taken for another one.
    device.setErrorInStatuses(false);
    outcome.completed = device.customCommand_cp1251(command, parameters.text(), answer);
    if (const TErrContainer* errors = device.errContainer()) {
        outcome.code = errors->LastErrorCode();
        outcome.message = errors->LastErrorMessage();
        outcome.detail = errors->LastErrorDetail();
    }
    outcome.statusError = device.errorInStatuses();
    // After a time-out the device still holds the previous command's fields
    // and status bytes; they must not pass for this command's.
    if (!outcome.answered()) return outcome;
    outcome.fields = device.answerFieldsList;
    outcome.answer = std::move(answer);
    const TStatusBytes& statusBytes = device.dd().LowLevel().statusBytes();
    for (int i = 0; i < statusBytes.ByteCountInUse(); ++i)
        outcome.status.push_back(statusBytes.Byte(i).Value());
    return outcome;
}

}  // namespace tessel
