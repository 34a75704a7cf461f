/*
 * Reads operators 1 to 30 from the register and saves rows back, using named parameters and
 * command 101 for the password. Each save goes name, then password, then rights, and stops at the
 * first failure. The password step first learns the old password when the row does not know it.
 * When the answer to a password change is lost, the link is reopened and the password read back to
 * tell whether the change took.
 */
#include "records/operator_transfer.h"

#include <vector>

#include "link/commands.h"
#include "records/operator_command.h"
#include "util/message_text.h"

namespace tessel {

namespace {

// Reads OldPass when it is not known; false when the read failed.
bool knowOldPass(TFiscalDevice& device, Operator& op, RecordTransfer& transfer) {
    if (op.OldPass) return true;
    TParamValues values;
    if (!readRecordSteps(device, operatorPasswordStep(op.ID), values, op.ID, transfer))
        return false;
    const auto read = values.find(operatorParamId("OperPasw", op.ID));
    // A password parameter missing from a successful read counts as an empty old password.
    op.OldPass = read == values.end() ? std::string() : read->second.text;
    return true;
}

// After the answer to a password change was lost: whether the register now
// holds the new password.
TWriteCheck checkPassword(TFiscalDevice& device, const Operator& op, RecordTransfer& transfer) {
    // When the link cannot be reopened, nothing can be read back.
    if (!reopenedLink(device)) return TWriteCheck::inDoubt;
    // A separate record, so the read-back's failure details do not overwrite those of the failed
    // command 101; only its command count is added.
    RecordTransfer readBack;
    TParamValues values;
    const bool read = readRecordSteps(device, operatorPasswordStep(op.ID), values, op.ID, readBack);
    transfer.commands += readBack.commands;
    const auto held = values.find(operatorParamId("OperPasw", op.ID));
    if (!read || held == values.end()) return TWriteCheck::inDoubt;
    return held->second.text == op.NewPass ? TWriteCheck::written : TWriteCheck::notWritten;
}

// Command 101 when the password changed; false when it failed.
bool savePassword(TFiscalDevice& device, Operator& op, RecordTransfer& transfer) {
    if (!knowOldPass(device, op, transfer)) return false;
    // An unchanged password sends no command.
    if (op.NewPass == *op.OldPass) return true;
    ++transfer.commands;
    transfer.outcome = runCommand(device, cmd::kOperatorPassword,
                                  operatorPasswordText(op.ID, *op.OldPass, op.NewPass));
    if (!transfer.outcome.succeeded()) {
        transfer.failed = true;
        transfer.failedNumber = op.ID;
        // The failure is command 101, not a named parameter.
        transfer.failedParameter.clear();
        if (answerLost(transfer.outcome)) {
            const TWriteCheck check = checkPassword(device, op, transfer);
            transfer.writeCheck = check;
            transfer.outcome.message = writeCheckText(
                transfer.outcome.message, check,
                messageText(QT_TRANSLATE_NOOP("Records", "operator %1's new password"),
                            {std::to_string(op.ID)}));
            // The row then holds what the register holds, so a retry does not send the change
            // again.
            if (check == TWriteCheck::written) op.OldPass = op.NewPass;
        }
        return false;
    }
    op.OldPass = op.NewPass;
    return true;
}

bool saveOne(TFiscalDevice& device, Operator& op, RecordTransfer& transfer) {
    const TParamValues values = operatorValues(op);
    // The && order means the password is tried only after the name is saved, and the rights only
    // after the password.
    return saveRecordSteps(device, operatorNameStep(op.ID), values, op.ID, transfer) &&
           savePassword(device, op, transfer) &&
           saveRecordSteps(device, operatorRightsSteps(op.ID), values, op.ID, transfer);
}

}  // namespace

RecordTransfer readOperators(TFiscalDevice& device, TOperationObserver& observer,
                             const OperatorSink& sink) {
    RecordTransfer transfer;
    observer.progressStart(kOperatorCount, 0);
    for (int id = 1; id <= kOperatorCount; ++id) {
        TParamValues values;
        // A failing read stops before the sink, so the operator being read is dropped.
        if (!readRecordSteps(device, operatorReadSteps(id), values, id, transfer)) break;
        sink(operatorFromValues(id, values));
        if (!recordDone(transfer, observer)) break;
    }
    return transfer;
}

RecordTransfer saveOperators(TFiscalDevice& device, std::span<Operator> rows,
                             TOperationObserver& observer) {
    RecordTransfer transfer;
    // A refused set sends nothing and starts no gauge.
    if ((transfer.refused = refusedOperatorRows(rows))) return transfer;
    observer.progressStart(static_cast<int>(rows.size()), 0);
    for (Operator& op : rows) {
        if (!saveOne(device, op, transfer) || !recordDone(transfer, observer)) break;
    }
    return transfer;
}

}  // namespace tessel
