/*
 * Keeps the account of a transfer of numbered records in a RecordTransfer: commands counted,
 * records done, and the first failure with its record and parameter. Row checks run before
 * anything is sent and yield a RowRefusal. The sending helpers then either loop over numbers
 * themselves (commandEach) or serve a caller's own loop. That loop calls nextRecord or recordDone
 * between records, and readRecordSteps or saveRecordSteps for each record. Once failed is set the
 * helpers return false or stop, so the outcome kept is the one that ended the transfer.
 */
#include "records/record_transfer.h"

#include <algorithm>
#include <set>

#include "errors/error_codes.h"
#include "errors/error_text.h"
#include "records/param_table.h"
#include "records/write_check.h"
#include "util/message_text.h"

namespace tessel {

std::string rowRefusalText(const RowRefusal& refusal, const std::string& what) {
    const std::string row = std::to_string(refusal.row);
    const std::string number = std::to_string(refusal.number);
    switch (refusal.reason) {
        case RowRefusal::Reason::NumberOutOfRange:
            // A maximum below 1 means the table has no slots, so no number could be in range and
            // the text says so instead of naming an empty range.
            if (refusal.maximum < 1)
                return messageText(
                    QT_TRANSLATE_NOOP("Records", "Row %1: the register has no %2s to program."),
                    {row, what});
            return messageText(
                QT_TRANSLATE_NOOP("Records", "Row %1: %2 %3 is not a number from 1 to %4."),
                {row, what, number, std::to_string(refusal.maximum)});
        case RowRefusal::Reason::DuplicateNumber:
            return messageText(QT_TRANSLATE_NOOP("Records", "Row %1: %2 %3 appears twice."),
                               {row, what, number});
        case RowRefusal::Reason::NoPlu:
            return messageText(QT_TRANSLATE_NOOP("Records", "Row %1: %2 %3 has no PLU."),
                               {row, what, number});
        case RowRefusal::Reason::BuyerTin:
            return messageText(
                QT_TRANSLATE_NOOP("Records", "TIN number format for ID \"%1\" is incorrect"),
                {number});
        case RowRefusal::Reason::BuyerVat:
            return messageText(
                QT_TRANSLATE_NOOP("Records", "VAT number format for ID \"%1\" is incorrect"),
                {number});
        case RowRefusal::Reason::BadField:
            return messageText(QT_TRANSLATE_NOOP("Records", "Row %1: %2 %3, column \"%4\": %5"),
                               {row, what, number, refusal.column, refusal.why});
    }
    // Reached only for a Reason outside the cases above; the text is then empty.
    return {};
}

std::optional<RowRefusal> refusedNumbers(std::span<const int> numbers, int maximum) {
    std::set<int> seen;
    // Range is checked before repetition on each row. With maximum 10, the numbers 3, 0, 3 are
    // refused at row 2 as out of range, while 3, 5, 3 are refused at row 3 as a duplicate; an
    // empty list passes.
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const int number = numbers[i];
        if (number < 1 || number > maximum)
            return RowRefusal{RowRefusal::Reason::NumberOutOfRange, row, number, maximum};
        if (!seen.insert(number).second)
            return RowRefusal{RowRefusal::Reason::DuplicateNumber, row, number, maximum};
    }
    return std::nullopt;
}

CommandOutcome sendCounted(TFiscalDevice& device, std::uint16_t command, RecordTransfer& transfer,
                           const ParamText& text) {
    // A text refused before sending is not counted as a command, yet is still handed to
    // runCommand.
    if (!text.refused()) ++transfer.commands;
    return runCommand(device, command, text);
}

void failAt(RecordTransfer& transfer, CommandOutcome outcome, int number) {
    transfer.failed = true;
    transfer.failedNumber = number;
    transfer.outcome = std::move(outcome);
}

void noteWriteCheck(RecordTransfer& transfer, TWriteCheck check, const std::string& record) {
    transfer.writeCheck = check;
    transfer.outcome.message = writeCheckText(transfer.outcome.message, check, record);
    if (check == TWriteCheck::written) ++transfer.done;
}

void failUnreadable(RecordTransfer& transfer, CommandOutcome outcome, int number,
                    TAnswerFault fault) {
    // failAt leaves failedParameter alone, so it is set here first.
    transfer.failedParameter = fault.parameter;
    failAt(transfer, unreadableAnswer(std::move(outcome), std::move(fault)), number);
}

RecordTransfer commandEach(TFiscalDevice& device, std::uint16_t command,
                           std::span<const int> numbers,
                           const std::function<ParamText(int)>& textOf,
                           TOperationObserver& observer, const std::function<void(int)>& done) {
    RecordTransfer transfer;
    observer.progressStart(static_cast<int>(numbers.size()), 0);
    // Each number is asked about a stop first. A failure breaks out before done, the callback and
    // the gauge step, so done counts only numbers the register took and outcome holds the last
    // success or the failure.
    for (const int number : numbers) {
        if (observer.stopRequested()) {
            transfer.stopped = true;
            break;
        }
        CommandOutcome outcome = sendCounted(device, command, transfer, textOf(number));
        if (!outcome.succeeded()) {
            failAt(transfer, std::move(outcome), number);
            break;
        }
        ++transfer.done;
        transfer.outcome = std::move(outcome);
        if (done) done(number);
        observer.progressStep();
    }
    return transfer;
}

RecordTransfer commandOnce(TFiscalDevice& device, std::uint16_t command, const ParamText& text) {
    RecordTransfer transfer;
    CommandOutcome outcome = sendCounted(device, command, transfer, text);
    if (outcome.succeeded())
        transfer.outcome = std::move(outcome);
    else
        failAt(transfer, std::move(outcome), 0);
    return transfer;
}

bool nextRecord(RecordTransfer& transfer, TOperationObserver& observer) {
    // The gauge is advanced only when the transfer goes on.
    if (observer.stopRequested()) {
        transfer.stopped = true;
        return false;
    }
    observer.progressStep();
    return true;
}

bool recordDone(RecordTransfer& transfer, TOperationObserver& observer) {
    // The record is counted before the stop is asked, so a stop right after it still leaves it in
    // done.
    ++transfer.done;
    return nextRecord(transfer, observer);
}

namespace {

bool account(TParamRun run, int number, RecordTransfer& transfer) {
    // run is taken by value so it can be rewritten here; its commands are counted whether or not
    // it failed.
    transfer.commands += run.commands;
    // An entry refused before sending ends the transfer like a refusal.
    if (!run.malformed.empty()) {
        run.failed = true;
        run.outcome = CommandOutcome{};
        run.outcome.code = err::kInvalidParameter;
        run.outcome.message = run.malformed;
    }
    if (run.failed) {
        transfer.failed = true;
        transfer.failedNumber = number;
        transfer.failedParameter = run.failedParameter;
        transfer.outcome = std::move(run.outcome);
        return false;
    }
    // A run that sent nothing keeps the previous record's outcome as the transfer's last one.
    if (run.commands > 0) transfer.outcome = std::move(run.outcome);
    return true;
}

}  // namespace

bool readRecordSteps(TFiscalDevice& device, const std::vector<TParamStep>& steps,
                     TParamValues& values, int number, RecordTransfer& transfer) {
    // A quiet observer keeps the parameter engine's own steps and stop requests off the caller's
    // per-record gauge.
    TQuietObserver quiet;
    return account(readParams(device, steps, values, quiet), number, transfer);
}

namespace {

// After the answer to a setting's write was lost: whether the register now
// holds the text that was sent.
TWriteCheck checkSetting(TFiscalDevice& device, const std::vector<TParamStep>& steps,
                         const TParamValues& values, const std::string& id,
                         RecordTransfer& transfer) {
    const auto step =
        std::find_if(steps.begin(), steps.end(), [&id](const TParamStep& s) { return s.id == id; });
    const TParamDescription* p = findParam(id);
    const auto sent = values.find(id);
    // Without the step, its description, the value sent or a reopened link nothing can be
    // compared, so the write stays in doubt.
    if (step == steps.end() || !p || sent == values.end() || !reopenedLink(device))
        return TWriteCheck::inDoubt;
    TParamValues held;
    TQuietObserver quiet;
    const TParamRun read = readParams(device, {*step}, held, quiet);
    transfer.commands += read.commands;
    const auto value = held.find(id);
    if (read.failed || value == held.end()) return TWriteCheck::inDoubt;
    // Both values go through parameterText, so the comparison is on the text form of the
    // parameter, not on the raw values.
    return parameterText(*p, value->second) == parameterText(*p, sent->second)
               ? TWriteCheck::written
               : TWriteCheck::notWritten;
}

}  // namespace

bool saveRecordSteps(TFiscalDevice& device, const std::vector<TParamStep>& steps,
                     const TParamValues& values, int number, RecordTransfer& transfer) {
    TQuietObserver quiet;
    const TParamRun run = saveParams(device, steps, values, quiet);
    // Only a failure whose answer was lost and that names its parameter is read back; a malformed
    // entry or a refused write is not.
    const bool lost = run.failed && answerLost(run.outcome) && !run.failedParameter.empty();
    if (account(run, number, transfer)) return true;
    if (lost) {
        transfer.writeCheck = checkSetting(device, steps, values, run.failedParameter, transfer);
        transfer.outcome.message =
            writeCheckText(transfer.outcome.message, transfer.writeCheck, run.failedParameter);
    }
    return false;
}

}  // namespace tessel
