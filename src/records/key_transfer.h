#pragma once

#include <functional>
#include <optional>
#include <span>

#include "records/department_key.h"
#include "records/long_operation.h"
#include "records/record_transfer.h"

namespace tessel {

class TFiscalDevice;

using KeySink = std::function<void(DepartmentKey&&)>;

// Keys 1 to `count` (at most kMaxDepartmentKeys; none for a model without
// keys); the first failing read ends it, and the observer is asked to stop
// after each key.
RecordTransfer readKeys(TFiscalDevice& device, int count, TOperationObserver& observer,
                        const KeySink& sink);

// The first row whose KeyID is outside 1..maxKeys or repeats an earlier one,
// or that has no PLU.
std::optional<RowRefusal> refusedKeyRows(std::span<const DepartmentKey> rows, int maxKeys);

// Each row's PLU to the key its KeyID names, whatever the row's position. A
// refused row sends nothing at all; the first failing write ends the save,
// and the observer is asked to stop after each key.
RecordTransfer saveKeys(TFiscalDevice& device, std::span<const DepartmentKey> rows, int maxKeys,
                        TOperationObserver& observer);

}  // namespace tessel
