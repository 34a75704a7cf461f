#include "records/record_transfer.h"

#include <set>

#include "records/article_transfer.h"

namespace tessel {

std::string rowRefusalText(const RowRefusal& refusal, const std::string& what) {
    const std::string row = "Row " + std::to_string(refusal.row) + ": ";
    const std::string record = what + " " + std::to_string(refusal.number);
    switch (refusal.reason) {
        case RowRefusal::Reason::NumberOutOfRange:
            if (refusal.maximum < 1) return row + "the register has no " + what + "s to program.";
            return row + record + " is not a number from 1 to " + std::to_string(refusal.maximum) +
                   ".";
        case RowRefusal::Reason::DuplicateNumber:
            return row + record + " appears twice.";
        case RowRefusal::Reason::NoPlu:
            return row + record + " has no PLU.";
        case RowRefusal::Reason::BuyerTin:
            return "TIN number format for ID \"" + std::to_string(refusal.number) +
                   "\" is incorrect";
        case RowRefusal::Reason::BuyerVat:
            return "VAT number format for ID \"" + std::to_string(refusal.number) +
                   "\" is incorrect";
    }
    return {};
}

std::optional<RowRefusal> refusedNumbers(std::span<const int> numbers, int maximum) {
    std::set<int> seen;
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

bool recordDone(RecordTransfer& transfer, TOperationObserver& observer) {
    ++transfer.done;
    if (observer.stopRequested()) {
        transfer.stopped = true;
        return false;
    }
    observer.progressStep();
    return true;
}

namespace {

bool account(TParamRun run, int number, RecordTransfer& transfer) {
    transfer.commands += run.commands;
    const bool ok = !run.failed;
    if (!ok) {
        transfer.failed = true;
        transfer.failedNumber = number;
        transfer.failedParameter = run.failedParameter;
    }
    if (run.commands > 0) transfer.outcome = std::move(run.outcome);
    return ok;
}

}  // namespace

bool readRecordSteps(TFiscalDevice& device, const std::vector<TParamStep>& steps,
                     TParamValues& values, int number, RecordTransfer& transfer) {
    TQuietObserver quiet;
    return account(readParams(device, steps, values, quiet), number, transfer);
}

bool saveRecordSteps(TFiscalDevice& device, const std::vector<TParamStep>& steps,
                     const TParamValues& values, int number, RecordTransfer& transfer) {
    TQuietObserver quiet;
    return account(saveParams(device, steps, values, quiet), number, transfer);
}

}  // namespace tessel
