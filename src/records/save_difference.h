#pragma once

// The dry run of a table save: each row's record read from the register
// and compared the way a restore compares, nothing written.

#include <span>

#include "records/article.h"
#include "records/backup.h"
#include "records/client.h"
#include "records/long_operation.h"
#include "records/record_transfer.h"

namespace tessel {

class TFiscalDevice;

struct TSaveDifference {
    // The reads, one record each; when one failed or the observer stopped,
    // `difference` covers the rows before it.
    RecordTransfer read;
    // Rows the register does not hold are added, rows it holds otherwise are
    // changed (as the register would keep them), the rest counted unchanged.
    TSectionDifference difference;
};

TSaveDifference articleSaveDifference(TFiscalDevice& device, std::span<const Article> rows,
                                      TOperationObserver& observer);
TSaveDifference clientSaveDifference(TFiscalDevice& device, std::span<const ClientInfo> rows,
                                     TOperationObserver& observer);

}  // namespace tessel
