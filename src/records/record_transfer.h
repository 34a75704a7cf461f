#pragma once

// What a transfer of numbered register records (operators, department keys)
// did, and why rows were refused before anything was sent.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "records/answer_reading.h"
#include "records/command_outcome.h"
#include "records/long_operation.h"
#include "records/param_transfer.h"
#include "records/write_check.h"

namespace tessel {

// A row a save will not send.
struct RowRefusal {
    enum class Reason {
        NumberOutOfRange,  // the record's number is not one of 1..maximum
        DuplicateNumber,   // an earlier row has the same number
        NoPlu,             // a key without an article
        BuyerTin,          // the buyer check refuses the client's TIN
        BuyerVat,          // the buyer check refuses the client's VAT number
        BadField,          // a value the register refuses: `column` and `why`
    };
    Reason reason;
    int row = 0;  // from 1, in grid order
    int number = 0;
    int maximum = 0;
    std::string column{};
    std::string why{};
};

// "Row 2: operator 31 is not a number from 1 to 30." and the like, in
// English; `what` names the record ("operator", "key"). A buyer number the
// check refuses: "TIN number format for ID "5" is incorrect". A bad value:
// "Row 3: PLU 7, column "Price": must not be negative".
std::string rowRefusalText(const RowRefusal& refusal, const std::string& what);

struct RecordTransfer {
    // The command that ended the transfer when one failed, else the last one.
    CommandOutcome outcome;
    int done = 0;          // records read or saved whole
    int commands = 0;      // commands sent
    bool stopped = false;  // the observer asked to stop
    // A command failed, or its answer could not be read (outcome.unreadable):
    // outcome, failedNumber and failedParameter say which.
    bool failed = false;
    int failedNumber = 0;  // the record
    // The parameter's id, or the field that could not be read; empty for a
    // password change.
    std::string failedParameter;
    // Nothing was sent for this row, nor for any row after it.
    std::optional<RowRefusal> refused;
    // The failed write's answer was lost: what reading the record back found.
    TWriteCheck writeCheck = TWriteCheck::none;

    bool completed() const { return !stopped && !failed && !refused; }
};

// The first row whose number is outside 1..maximum or repeats an earlier one.
std::optional<RowRefusal> refusedNumbers(std::span<const int> numbers, int maximum);

// One command of a record table, counted in `transfer`.
CommandOutcome sendCounted(TFiscalDevice& device, std::uint16_t command, RecordTransfer& transfer,
                           const ParamText& text);

// Notes the command that ended the transfer and the record it was for.
void failAt(RecordTransfer& transfer, CommandOutcome outcome, int number);

// After a write whose answer was lost: notes what the read-back found
// about `record` in the outcome's message, and counts the record when the
// register holds it.
void noteWriteCheck(RecordTransfer& transfer, TWriteCheck check, const std::string& record);

// A success whose answer does not hold what the loop needs ends the
// transfer as that answer's fault (unreadableAnswer); failedParameter names
// what could not be read.
void failUnreadable(RecordTransfer& transfer, CommandOutcome outcome, int number,
                    TAnswerFault fault);

// One command for each number in turn (a delete): the observer is asked to
// stop before each one, the first failure ends it, `done` hears each number
// the register took.
RecordTransfer commandEach(TFiscalDevice& device, std::uint16_t command,
                           std::span<const int> numbers,
                           const std::function<ParamText(int)>& textOf,
                           TOperationObserver& observer, const std::function<void(int)>& done);

// One command on its own (a range or the whole table deleted).
RecordTransfer commandOnce(TFiscalDevice& device, std::uint16_t command, const ParamText& text);

// Between two records: asks the observer to stop and otherwise advances its
// gauge; false, with the stop noted, when it stops.
bool nextRecord(RecordTransfer& transfer, TOperationObserver& observer);

// After a record went through whole: counts it, then nextRecord.
bool recordDone(RecordTransfer& transfer, TOperationObserver& observer);

// One record's parameters through the parameter engine, its commands
// counted in `transfer`; false, with the failure noted there, when a command
// failed.
bool readRecordSteps(TFiscalDevice& device, const std::vector<TParamStep>& steps,
                     TParamValues& values, int number, RecordTransfer& transfer);
bool saveRecordSteps(TFiscalDevice& device, const std::vector<TParamStep>& steps,
                     const TParamValues& values, int number, RecordTransfer& transfer);

}  // namespace tessel
