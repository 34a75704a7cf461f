/*
 * Runs one wire command on the simulated register under a single mutex. The parameter bytes are
 * decoded from the register's code page and split into fields. A fixed table, keyed by command
 * number, picks a handler that works on a CommandContext, and the reply is encoded back into
 * answer bytes. The status bytes are built from the state as it is after the command. Every public
 * method takes the same lock, so commands from both links run one at a time, and the change
 * callback runs while that lock is held.
 */
#include "sim/sim_register.h"

#include <map>

#include "link/commands.h"
#include "link/frame.h"
#include "sim/sim_errors.h"
#include "sim/sim_params.h"
#include "util/code_page.h"

namespace tessel::sim {

namespace {

constexpr int kCodePage = kCodePage1251;

using Handler = Reply (*)(CommandContext&, const Fields&);

// Built once, on the first call; C++ makes the initialization of a function-local static
// thread-safe. Any command number missing from the table is answered by execute as an invalid
// command.
const std::map<std::uint16_t, Handler>& commandTable() {
    static const std::map<std::uint16_t, Handler> table = {
        {cmd::kOpenReclamation, cmdOpenReclamation},
        {cmd::kOpenSale, cmdOpenSale},
        {cmd::kPayment, cmdPayment},
        {cmd::kCloseReceipt, cmdCloseReceipt},
        {cmd::kSaleLine, cmdSaleLine},
        {cmd::kSetDateTime, cmdSetClock},
        {cmd::kReadDateTime, cmdReadClock},
        {cmd::kCashInOut, cmdCashInOut},
        {cmd::kDiagnostic, cmdDiagnostic},
        {cmd::kFiscalize, cmdFiscalize},
        {cmd::kStatus, cmdStatus},
        {cmd::kReceiptAmounts, cmdReceiptAmounts},
        {cmd::kIdentification, cmdIdentification},
        {cmd::kSerialNumber, cmdSerialNumber},
        {cmd::kOperatorPassword, cmdOperatorPassword},
        {cmd::kArticles, cmdArticles},
        {cmd::kJournalPeriod, cmdJournalPeriod},
        {cmd::kJournal, cmdJournal},
        {cmd::kClients, cmdClients},
        {cmd::kFileUpload, cmdLogo},
        {cmd::kParameter, cmdParameter},
    };
    return table;
}

// A raw reply is sent unchanged. Otherwise the code comes first and every piece is followed by a
// tab: code 0 with fields "A" and "B" gives "0\tA\tB\t", and code 0 with no fields gives "0\t".
std::string answerText(const Reply& reply) {
    if (reply.raw) return *reply.raw;
    std::string text = std::to_string(reply.code) + '\t';
    for (const std::string& field : reply.fields) text += field + '\t';
    return text;
}

// Status bit positions (byte, bit).
constexpr std::uint8_t bit(int n) {
    // For example, bit(3) is 0x08.
    return static_cast<std::uint8_t>(1u << n);
}

}  // namespace

// The sample journal is dated from now, so a fresh register's documents sit around the host's
// present time.
RegisterState SimRegister::factoryState(const std::string& model, LocalSeconds now) {
    RegisterState state;
    state.parameters = factoryParameters(model);
    addSampleJournal(state, now);
    return state;
}

// Host local time is the clock until setHostClock replaces it.
SimRegister::SimRegister(RegisterConfig config, RegisterState state)
    : config_(std::move(config)), state_(std::move(state)), hostClock_(hostLocalNow) {}

void SimRegister::setHostClock(std::function<LocalSeconds()> clock) {
    std::lock_guard lock(mutex_);
    hostClock_ = std::move(clock);
}

void SimRegister::setOnChange(std::function<void(const RegisterState&)> onChange) {
    std::lock_guard lock(mutex_);
    onChange_ = std::move(onChange);
}

RegisterState SimRegister::snapshot() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void SimRegister::inspect(const std::function<void(const RegisterState&)>& look) const {
    std::lock_guard lock(mutex_);
    look(state_);
}

// onChange_ runs even when change altered nothing. It runs under mutex_, which is not recursive,
// so a callback that calls a locking method of this register would deadlock.
void SimRegister::update(const std::function<void(RegisterState&)>& change) {
    std::lock_guard lock(mutex_);
    change(state_);
    if (onChange_) onChange_(state_);
}

Bytes SimRegister::status() const {
    std::lock_guard lock(mutex_);
    // Code 0 and a known command, so only the bits that come from the state can be set.
    return statusLocked(0, false);
}

Execution SimRegister::execute(std::uint16_t command, ByteView data) {
    std::lock_guard lock(mutex_);
    // Counted before the lookup, so unknown command numbers are counted as well.
    ++taken_[command];
    const Fields fields = splitFields(decodeCodePage(data, kCodePage));
    // Register time is the host clock plus the stored offset, read once per command so that every
    // handler in it sees the same moment.
    CommandContext ctx{state_,
                       session_,
                       config_.model,
                       config_.format,
                       hostClock_() + state_.clockOffset,
                       config_.journalCapacity};
    const auto found = commandTable().find(command);
    const bool known = found != commandTable().end();
    const Reply reply = known ? found->second(ctx, fields) : Reply::error(err::kInvalidCommand);
    // Only handlers that set ctx.changed trigger a save; read-only commands leave the state file
    // alone.
    if (ctx.changed && onChange_) onChange_(state_);
    // Status is computed after the handler, so it already shows, for example, a receipt the
    // command has just opened.
    return {reply.code, encodeCodePage(answerText(reply), kCodePage),
            statusLocked(reply.code, !known)};
}

std::size_t SimRegister::commandsTaken(std::uint16_t command) const {
    std::lock_guard lock(mutex_);
    const auto found = taken_.find(command);
    return found == taken_.end() ? 0 : found->second;
}

Bytes SimRegister::statusLocked(std::int32_t code, bool unknownCommand) const {
    Bytes s(frame::statusByteCount(config_.format), 0x80);  // bit 7 is always 1
    if (err::isSyntaxError(code)) s[0] |= bit(0);
    if (unknownCommand) s[0] |= bit(1);
    if (state_.paperEnd) s[2] |= bit(0);
    if (state_.paperNearEnd) s[2] |= bit(1);
    const std::size_t documents = state_.journal.size();
    // Full once the journal holds as many documents as the capacity allows.
    if (documents >= config_.journalCapacity) s[2] |= bit(2);
    if (state_.receipt.open) s[2] |= bit(3);
    // Integer form of 90 %: with a capacity of 50000, 45000 documents give 450000 >= 450000 and
    // set the bit, while 44999 documents do not.
    if (documents * 10 >= config_.journalCapacity * 9) s[2] |= bit(4);
    // General error: the OR of the bits marked "#".
    if ((s[0] & (bit(0) | bit(1) | bit(4))) || (s[1] & (bit(0) | bit(1))) || (s[2] & bit(0))) {
        s[0] |= bit(5);
    }
    if (!state_.serialNumber.empty()) s[4] |= bit(2);
    if (state_.fiscalized) {
        s[4] |= bit(1);
        s[5] |= bit(1) | bit(3) | bit(4);
    }
    return s;
}

}  // namespace tessel::sim
