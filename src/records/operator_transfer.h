#pragma once

#include <functional>
#include <optional>
#include <span>

#include "records/long_operation.h"
#include "records/operator.h"
#include "records/operator_check.h"
#include "records/record_transfer.h"

namespace tessel {

class TFiscalDevice;

using OperatorSink = std::function<void(Operator&&)>;

// Operators 1 to 30, each read whole (name, password, rights) before the
// sink hears it: a failing command ends the read and the operator it was
// reading is dropped. The observer is asked to stop after each operator.
RecordTransfer readOperators(TFiscalDevice& device, TOperationObserver& observer,
                             const OperatorSink& sink);

// Each row to the operator its ID names: the name, then the password with
// command 101 when it differs from OldPass (an unknown OldPass is read
// first), then the rights. A refused row sends nothing at all; the first
// failing command ends the save. A row's OldPass follows what the register
// holds. The observer is asked to stop after each operator.
RecordTransfer saveOperators(TFiscalDevice& device, std::span<Operator> rows,
                             TOperationObserver& observer);

}  // namespace tessel
