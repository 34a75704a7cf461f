#pragma once

#include <functional>
#include <optional>
#include <span>

#include "records/client.h"
#include "records/client_check.h"
#include "records/long_operation.h"
#include "records/record_transfer.h"

namespace tessel {

class TFiscalDevice;

// Receives each client as it is read.
using ClientSink = std::function<void(ClientInfo&&)>;

// What a client operation tells whoever runs it besides its progress.
struct ClientHooks {
    // The client number the operation is at, before its command goes out.
    std::function<void(int)> position;
    // Saving: hears each client the register refused, and the save goes on
    // with the next row. Without it the first refusal ends the save.
    std::function<void(const CommandOutcome&, int)> refused;
};

// "F", then "N" until the register answers "not found": every client of the
// register, in its order. The gauge goes to each client's number (of
// 100,000); an answer that does not carry a client numbered after the last
// one ends the read as a protocol error. The observer is asked to stop after
// each client.
RecordTransfer readAllClients(TFiscalDevice& device, TOperationObserver& observer,
                              const ClientSink& sink, const ClientHooks& hooks = {});

// "R" for from..to (nothing when to < from): absent clients are skipped, any
// other error ends the read; the observer is asked to stop after each number.
RecordTransfer readClientRange(TFiscalDevice& device, int from, int to,
                               TOperationObserver& observer, const ClientSink& sink,
                               const ClientHooks& hooks = {});

// Whether the buyer numbers are checked before a client is saved: as the
// register's option says (read first), always or never.
enum class BuyerCheck { asRegister, always, never };

// The register's buyer-check option; false, with the failure noted in
// `transfer`, when it could not be read.
bool readBuyerCheck(TFiscalDevice& device, bool& checked, RecordTransfer& transfer);

// "P" for each row in turn, the row's own values. Nothing is sent when a row
// is refused (`refused`, refusedClientRows), the buyer check as `check`
// says. The observer is asked to stop after each client.
RecordTransfer saveClients(TFiscalDevice& device, std::span<const ClientInfo> rows,
                           TOperationObserver& observer, BuyerCheck check,
                           const ClientHooks& hooks = {});

// "D" for each number in turn: the observer is asked to stop before each one,
// the first failure ends it, `deleted` hears each client the register deleted.
RecordTransfer deleteClients(TFiscalDevice& device, std::span<const int> ids,
                             TOperationObserver& observer,
                             const std::function<void(int)>& deleted = {});

// One "D" for the range from..to exactly as given.
RecordTransfer deleteClientRange(TFiscalDevice& device, int from, int to);

// "D", "A": every client of the register.
RecordTransfer deleteAllClients(TFiscalDevice& device);

}  // namespace tessel
