/*
 * Moves department keys between the register and the program one key at a time. readKeys reads
 * keys 1 to count through readRecordSteps, turns each reading into a key and hands it to the sink.
 * saveKeys first checks every row with refusedKeyRows and only then writes the rows in order. Both
 * share one RecordTransfer for the outcome, and the loop ends when recordDone, called after each
 * key, returns false.
 */
#include "records/key_transfer.h"

#include <algorithm>
#include <vector>

#include "records/operator_command.h"

namespace tessel {

RecordTransfer readKeys(TFiscalDevice& device, int count, TOperationObserver& observer,
                        const KeySink& sink) {
    RecordTransfer transfer;
    // A negative count reads nothing; a count above kMaxDepartmentKeys is cut to it.
    count = std::clamp(count, 0, kMaxDepartmentKeys);
    observer.progressStart(count, 0);
    for (int keyId = 1; keyId <= count; ++keyId) {
        TParamValues values;
        if (!readRecordSteps(device, {{keyParamId(keyId)}}, values, keyId, transfer)) break;
        const auto key = keyFromValues(keyId, values);
        if (!key) {
            failUnreadable(transfer, std::move(transfer.outcome), keyId, key.fault());
            break;
        }
        sink(DepartmentKey(*key));
        if (!recordDone(transfer, observer)) break;
    }
    return transfer;
}

std::optional<RowRefusal> refusedKeyRows(std::span<const DepartmentKey> rows, int maxKeys) {
    std::vector<int> ids;
    for (const DepartmentKey& key : rows) ids.push_back(key.KeyID);
    if (auto refusal = refusedNumbers(ids, std::min(maxKeys, kMaxDepartmentKeys))) return refusal;
    // Numbers are checked over all rows first, so a bad KeyID is reported even when an earlier row
    // lacks a PLU; the reported row number is 1-based.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].PLU)
            return RowRefusal{RowRefusal::Reason::NoPlu, static_cast<int>(i) + 1, rows[i].KeyID,
                              maxKeys};
    return std::nullopt;
}

RecordTransfer saveKeys(TFiscalDevice& device, std::span<const DepartmentKey> rows, int maxKeys,
                        TOperationObserver& observer) {
    RecordTransfer transfer;
    if ((transfer.refused = refusedKeyRows(rows, maxKeys))) return transfer;
    observer.progressStart(static_cast<int>(rows.size()), 0);
    for (const DepartmentKey& key : rows) {
        if (!saveRecordSteps(device, {{keyParamId(key.KeyID)}}, keyValues(key), key.KeyID,
                             transfer) ||
            !recordDone(transfer, observer))
            break;
    }
    return transfer;
}

}  // namespace tessel
