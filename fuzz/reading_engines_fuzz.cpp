// Every reading engine of the records layer (parameters, communication,
// corrections, clock, operators, keys, clients, articles, journal, backup,
// fiscal state, test article) against a register whose answers come from the
// input, over loopback TCP. No input may throw past an engine or abort; an
// answer an engine cannot read ends it as a coded failure that names what
// was read, with the text the register sent.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../bench/common/catalogue_code.h"
#include "errors/error_codes.h"
#include "fuzz_check.h"
#include "link/commands.h"
#include "records/article_transfer.h"
#include "records/backup_transfer.h"
#include "records/client_transfer.h"
#include "records/clock_transfer.h"
#include "records/device_module.h"
#include "records/fiscalization.h"
#include "records/journal_transfer.h"
#include "records/key_transfer.h"
#include "records/operator_transfer.h"
#include "records/param_transfer.h"
#include "records/test_receipt.h"
#include "sim/sim_register.h"
#include "support/scripted_register.h"
#include "support/simulated_reply.h"

using namespace tessel;

namespace {

// Input layout: a byte choosing the engine, a settings byte (bit 0: put
// "0" TAB before every answer, so the register's code says success; bit 1:
// the engine's other variant), then the register's answers to the engine's
// commands in turn, separated by 0x00 bytes. Once they are used up every
// further command is refused with "the element is not found", so every
// loop ends.
constexpr std::size_t kMaxAnswer = 200;
constexpr std::size_t kMaxCommands = 400;

// The register before the engine runs: the simulator identifies it.
struct Rig {
    Rig() {
        wire.setScript([this](const test::ScriptedRegister::Request& request) {
            return test::simulatedReply(simulated, request);
        });
        ConnectionSpec spec;
        spec.host = "127.0.0.1";
        spec.port = wire.port();
        FUZZ_CHECK(module.openConnection(spec) == 0);
        FUZZ_CHECK(module.identify().succeeded());
    }

    sim::SimRegister simulated{sim::RegisterConfig{},
                               sim::SimRegister::factoryState(sim::kDefaultModel, 0)};
    test::ScriptedRegister wire{TPacketFormat::protocol_Type2};
    DeviceModule module;
};

Rig& rig() {
    static std::unique_ptr<Rig> r;
    if (!r) r = std::make_unique<Rig>();
    return *r;
}

bool isOutputCheck(std::int32_t code) {
    return code == err::kOutputNotInteger || code == err::kOutputAboveIntegerLimit ||
           code == err::kOutputBelowIntegerLimit || code == err::kAnswerNotByProtocol;
}

// What every outcome an engine leaves must keep.
void check(const CommandOutcome& o) {
    FUZZ_CHECK(fuzz::isValidUtf8(o.message));
    if (!o.unreadable) return;
    FUZZ_CHECK(!o.completed && !o.statusError && !o.answered());
    FUZZ_CHECK(o.code == o.unreadable->code && isOutputCheck(o.code));
    FUZZ_CHECK(bench::hasCatalogueText(o.code));
    FUZZ_CHECK(o.message == o.unreadable->message && !o.message.empty());
    FUZZ_CHECK(!o.unreadable->parameter.empty());
    FUZZ_CHECK(fuzz::isValidUtf8(o.unreadable->text));
    FUZZ_CHECK(o.fields.empty() && o.answer.empty());
}

void checkRun(const TParamRun& run) {
    check(run.outcome);
    if (run.outcome.unreadable) FUZZ_CHECK(run.failed && !run.failedParameter.empty());
}

void checkTransfer(const RecordTransfer& t) {
    check(t.outcome);
    if (t.outcome.unreadable) FUZZ_CHECK(t.failed && !t.completed());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t engine = data[0];
    const bool prefixed = data[1] & 1;
    const bool variant = data[1] & 2;
    std::vector<Bytes> answers;
    for (std::size_t pos = 2; pos <= size;) {
        std::size_t end = pos;
        while (end < size && data[end] != 0) ++end;
        Bytes answer;
        if (prefixed) answer = {'0', '\t'};
        answer.insert(answer.end(), data + pos, data + std::min(end, pos + kMaxAnswer));
        answers.push_back(std::move(answer));
        pos = end + 1;
    }

    Rig& r = rig();
    // The register records every request; a long run must not keep them all.
    r.wire.clearRequests();
    std::size_t next = 0;
    r.wire.setScript([&](const test::ScriptedRegister::Request&) {
        ++next;
        if (next <= answers.size()) return test::ScriptedRegister::answerBytes(answers[next - 1]);
        return test::ScriptedRegister::answer(std::to_string(err::kElementNotFound));
    });
    TFiscalDevice& device = r.module.fDevice;
    TQuietObserver quiet;
    TParamValues values;
    switch (engine % 12) {
        case 0:
            checkRun(readParams(device, paramsReadSteps(variant), values, quiet));
            break;
        case 1:
            checkRun(readParams(device, commsReadSteps(), values, quiet));
            break;
        case 2:
            checkRun(readParams(device, correctionsSteps(), values, quiet));
            break;
        case 3: {
            const TAutoDateTime autoDateTime = isAutoDateTimeON(device);
            check(autoDateTime.outcome);
            FUZZ_CHECK(!autoDateTime.outcome.unreadable);
            const TClockRead read = readClock(device);
            check(read.outcome);
            if (read.time) {
                FUZZ_CHECK(read.outcome.succeeded() && isValidDateTime(read.time->time));
                FUZZ_CHECK(read.time->time.year <= kLastRegisterYear);
            }
            break;
        }
        case 4:
            checkTransfer(readOperators(
                device, quiet, [](Operator&& op) { FUZZ_CHECK(fuzz::isValidUtf8(op.Name)); }));
            break;
        case 5:
            checkTransfer(readKeys(device, kMaxDepartmentKeys, quiet, [](DepartmentKey&&) {}));
            break;
        case 6:
            checkTransfer(variant ? readClientRange(device, 1, 4, quiet, [](ClientInfo&&) {})
                                  : readAllClients(device, quiet, [](ClientInfo&&) {}));
            break;
        case 7:
            checkTransfer(
                variant ? readAllArticles(
                              device, quiet, [](Article&&) {}, ArticleReadOptions{.skipGaps = true})
                        : readArticleRange(device, 1, 4, quiet, [](Article&&) {}));
            break;
        case 8: {
            const JournalTransfer t =
                downloadJournal(device, 1, 3, TJournalAction::Read, quiet,
                                [](const TJournalProgress&, std::string_view line) {
                                    FUZZ_CHECK(fuzz::isValidUtf8(line));
                                });
            check(t.outcome);
            break;
        }
        case 9: {
            const TJournalPeriod p =
                findJournalPeriod(device, {2024, 7, 1, 0, 0, 0}, {2024, 7, 9, 0, 0, 0}, variant);
            check(p.outcome);
            if (p.found()) FUZZ_CHECK(p.outcome.succeeded() && p.last.has_value());
            break;
        }
        case 10: {
            TBackup backup;
            const TBackupOutcome run = readRegisterBackup(device, backup, quiet);
            check(run.outcome);
            if (run.outcome.unreadable) FUZZ_CHECK(run.failed && !run.failedRecord.empty());
            break;
        }
        case 11: {
            const TFiscalState state = readFiscalState(device);
            check(state.outcome);
            const TTestArticleRead read = readTestArticle(device, "1");
            check(read.outcome);
            if (read.article) FUZZ_CHECK(read.outcome.succeeded());
            break;
        }
    }
    // Every loop ends once the answers are used up.
    FUZZ_CHECK(next <= answers.size() + kMaxCommands);
    return 0;
}
