// The simulator's command layer on arbitrary command sequences: every
// command answers, with code 0 or a negative catalogue code, and the state
// the register reaches always saves to a file that loads back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "link/commands.h"
#include "sim/sim_register.h"
#include "sim/sim_state_file.h"

using namespace tessel;

namespace {

// Input layout: commands one after the other, each a byte choosing the
// command, a length byte and that many parameter bytes (code page 1251).
constexpr std::uint16_t kCommands[] = {
    cmd::kOpenReclamation, cmd::kOpenSale,     cmd::kPayment,          cmd::kCloseReceipt,
    cmd::kSaleLine,        cmd::kSetDateTime,  cmd::kReadDateTime,     cmd::kCashInOut,
    cmd::kDiagnostic,      cmd::kFiscalize,    cmd::kStatus,           cmd::kReceiptAmounts,
    cmd::kIdentification,  cmd::kSerialNumber, cmd::kOperatorPassword, cmd::kArticles,
    cmd::kJournalPeriod,   cmd::kJournal,      cmd::kClients,          cmd::kFileUpload,
    cmd::kParameter};
constexpr std::size_t kMaxCommands = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const sim::LocalSeconds now = sim::makeLocalTime(2024, 7, 5, 14, 3, 9);
    sim::RegisterConfig config;
    config.journalCapacity = 40;
    sim::SimRegister reg(config, sim::SimRegister::factoryState(config.model, now));
    reg.setHostClock([now] { return now; });

    std::size_t pos = 0;
    for (std::size_t n = 0; n < kMaxCommands && pos + 2 <= size; ++n) {
        const std::uint16_t command = kCommands[data[pos] % std::size(kCommands)];
        const std::size_t length = std::min<std::size_t>(data[pos + 1], size - pos - 2);
        const ByteView parameters(data + pos + 2, length);
        pos += 2 + length;
        const sim::Execution done = reg.execute(command, parameters);
        FUZZ_CHECK(done.code <= 0);
        FUZZ_CHECK(!done.status.empty());
    }

    const std::string written = sim::stateText(reg.snapshot());
    const sim::RegisterState loaded = sim::parseStateText(written, config.model, "state");
    FUZZ_CHECK(sim::stateText(loaded) == written);
    return 0;
}
