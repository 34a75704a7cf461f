/*
 * Moves clients between the program and the register over command 140, reading all clients or a
 * range, saving them and deleting them. Each command goes through send, which counts it in the
 * RecordTransfer. Each operation leaves its last outcome, its count done, a stop flag or a refusal
 * in that transfer. Saving settles the buyer check first and refuses bad rows before anything is
 * sent, then programs one row at a time. A lost answer ends the save and reads the client back to
 * learn whether it was written.
 */
#include "records/client_transfer.h"

#include <optional>

#include "errors/error_codes.h"
#include "link/commands.h"
#include "records/client_command.h"
#include "util/message_text.h"

namespace tessel {

namespace {

// The register parameter whose checked flag turns the buyer check on.
constexpr const char* kBuyerCheckParameter = "SDC_Buyer_checks";

// Sends one command 140 and counts it.
CommandOutcome send(TFiscalDevice& device, RecordTransfer& transfer, const ParamText& text) {
    return sendCounted(device, cmd::kClients, transfer, text);
}

// Hooks are optional: an empty position function is skipped.
void tell(const std::function<void(int)>& position, int id) {
    if (position) position(id);
}

// "N" gave a client at or before the last one given.
TAnswerFault notForward(const ClientInfo& client, int last) {
    // The fault names the number field and carries both numbers, for example "client 3 after
    // client 7".
    const std::string id = std::to_string(client.ID);
    return TAnswerFault{err::kAnswerNotByProtocol, clientFieldInfo(ClientField::ID).label, id,
                        messageText(QT_TRANSLATE_NOOP("Records", "client %1 after client %2"),
                                    {id, std::to_string(last)})};
}

// After the answer to programming the client was lost: whether the register
// holds it as it was sent.
TWriteCheck checkWritten(TFiscalDevice& device, RecordTransfer& transfer, const ClientInfo& sent) {
    // The link is reopened first because the lost answer leaves its state unknown; if that fails,
    // nothing can be learned.
    if (!reopenedLink(device)) return TWriteCheck::inDoubt;
    const CommandOutcome read = send(device, transfer, clientReadText(sent.ID));
    // A "not found" read-back means the client was not programmed.
    if (read.code == err::kClientNotFound) return TWriteCheck::notWritten;
    if (!read.succeeded()) return TWriteCheck::inDoubt;
    const auto held = clientFromAnswer(read.answer, ClientNameReading::one);
    if (!held) return TWriteCheck::inDoubt;
    // Both clients are turned into program texts and compared, so the held client counts as
    // written only when every field matches as it would be sent.
    return clientProgramText(*held).text() == clientProgramText(sent).text()
               ? TWriteCheck::written
               : TWriteCheck::notWritten;
}

}  // namespace

RecordTransfer readAllClients(TFiscalDevice& device, TOperationObserver& observer,
                              const ClientSink& sink, const ClientHooks& hooks) {
    RecordTransfer transfer;
    // The gauge total is kLastClient, and its position moves to each client's number, not to a
    // count of clients.
    observer.progressStart(kLastClient, 0);
    int last = 0;
    CommandOutcome outcome = send(device, transfer, clientFirstText());
    // "N" gives the client after the last one given; "not found" means
    // there is none.
    while (outcome.code != err::kClientNotFound) {
        if (!outcome.succeeded()) {
            failAt(transfer, std::move(outcome), 0);
            return transfer;
        }
        const auto client = clientFromAnswer(outcome.answer, ClientNameReading::walking);
        if (!client) {
            failUnreadable(transfer, std::move(outcome), 0, client.fault());
            return transfer;
        }
        // A register that does not move forward would be asked forever.
        if (client->ID <= last) {
            failUnreadable(transfer, std::move(outcome), 0, notForward(*client, last));
            return transfer;
        }
        // Numbers must rise strictly, so the next answer is held to this one.
        last = client->ID;
        sink(ClientInfo(*client));
        ++transfer.done;
        // The last good outcome is kept, so a stop leaves the outcome of the last client read.
        transfer.outcome = std::move(outcome);
        observer.progressStart(kLastClient, last);
        // Stopping is asked after the client reached the sink, so a stopped read keeps it.
        if (observer.stopRequested()) {
            transfer.stopped = true;
            return transfer;
        }
        tell(hooks.position, last);
        outcome = send(device, transfer, clientNextText());
    }
    // The closing "not found" becomes the transfer's outcome and the gauge is filled.
    transfer.outcome = std::move(outcome);
    observer.progressStart(kLastClient, kLastClient);
    return transfer;
}

RecordTransfer readClientRange(TFiscalDevice& device, int from, int to,
                               TOperationObserver& observer, const ClientSink& sink,
                               const ClientHooks& hooks) {
    RecordTransfer transfer;
    // A range of 5..7 gives a total of 3; when to < from the total is 0 and the loop does not run.
    observer.progressStart(to < from ? 0 : to - from + 1, 0);
    for (int id = from; id <= to; ++id) {
        tell(hooks.position, id);
        CommandOutcome outcome = send(device, transfer, clientReadText(id));
        // An absent number is skipped without a fault, but its outcome is still stored and it
        // still counts for progress.
        if (outcome.code != err::kClientNotFound) {
            if (!outcome.succeeded()) {
                failAt(transfer, std::move(outcome), id);
                break;
            }
            const auto client = clientFromAnswer(outcome.answer, ClientNameReading::one);
            if (!client) {
                failUnreadable(transfer, std::move(outcome), id, client.fault());
                break;
            }
            sink(ClientInfo(*client));
            ++transfer.done;
        }
        transfer.outcome = std::move(outcome);
        if (!nextRecord(transfer, observer)) break;
    }
    return transfer;
}

bool readBuyerCheck(TFiscalDevice& device, bool& checked, RecordTransfer& transfer) {
    TParamValues values;
    if (!readRecordSteps(device, {{kBuyerCheckParameter}}, values, 0, transfer)) return false;
    const auto value = values.find(kBuyerCheckParameter);
    // A missing parameter counts as unchecked.
    checked = value != values.end() && value->second.checked;
    return true;
}

RecordTransfer saveClients(TFiscalDevice& device, std::span<const ClientInfo> rows,
                           TOperationObserver& observer, BuyerCheck check,
                           const ClientHooks& hooks) {
    RecordTransfer transfer;
    // With never, checked stays false; with asRegister it is read, and a failed read ends the save
    // with the failure in transfer.
    bool checked = check == BuyerCheck::always;
    if (check == BuyerCheck::asRegister && !readBuyerCheck(device, checked, transfer))
        return transfer;
    // The refusal is kept in transfer.refused, and no command is sent.
    if ((transfer.refused = refusedClientRows(rows, checked))) return transfer;
    observer.progressStart(static_cast<int>(rows.size()), 0);
    for (const ClientInfo& client : rows) {
        tell(hooks.position, client.ID);
        CommandOutcome outcome = send(device, transfer, clientProgramText(client));
        if (outcome.succeeded()) {
            transfer.outcome = std::move(outcome);
            if (!recordDone(transfer, observer)) break;
            continue;
        }
        // No answer is no refusal: the link is in doubt, so the save ends here.
        if (answerLost(outcome)) {
            failAt(transfer, std::move(outcome), client.ID);
            // The read-back verdict is noted under this client's number.
            noteWriteCheck(transfer, checkWritten(device, transfer, client),
                           messageText(QT_TRANSLATE_NOOP("Records", "client %1"),
                                       {std::to_string(client.ID)}));
            break;
        }
        // Without a refused hook the first refusal ends the save; with one, the refusal is heard,
        // recorded, and the save goes on if nextRecord allows.
        if (!hooks.refused) {
            failAt(transfer, std::move(outcome), client.ID);
            break;
        }
        hooks.refused(outcome, client.ID);
        failAt(transfer, std::move(outcome), client.ID);
        if (!nextRecord(transfer, observer)) break;
    }
    return transfer;
}

RecordTransfer deleteClients(TFiscalDevice& device, std::span<const int> ids,
                             TOperationObserver& observer,
                             const std::function<void(int)>& deleted) {
    // Each number becomes one "D" command through clientDeleteText.
    return commandEach(device, cmd::kClients, ids, clientDeleteText, observer, deleted);
}

RecordTransfer deleteClientRange(TFiscalDevice& device, int from, int to) {
    return commandOnce(device, cmd::kClients, clientDeleteRangeText(from, to));
}

RecordTransfer deleteAllClients(TFiscalDevice& device) {
    return commandOnce(device, cmd::kClients, clientDeleteAllText());
}

}  // namespace tessel
