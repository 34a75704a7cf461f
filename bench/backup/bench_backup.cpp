// A whole-register backup and a restore onto a fresh register, against the
// simulator at 115200 baud over a pseudo-terminal: 2,000 articles, 1,000
// clients, 30 operators and every parameter. Each is held against the wire
// limit of both directions (the simulator takes requests and sends answers
// at line speed, ten bits a byte) and against a raw client replaying the
// tool's exact frames on the same line in the same run. The frames are
// recorded first, through a loopback relay to an unpaced simulator holding
// the same state. Last, a restore onto the identical register must send
// nothing at all.
//
//   bench_backup

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "../common/recorded_frames.h"
#include "../common/table_row.h"
#include "records/backup_transfer.h"
#include "records/device_module.h"
#include "records/operator_transfer.h"
#include "sim/sim_simulator.h"
#include "support/temp_user_folders.h"

namespace {

using namespace tessel;
using Clock = std::chrono::steady_clock;

constexpr int kArticles = 2000;
constexpr int kClients = 1000;
constexpr int kBaud = 115200;

// Ends the run with status 1 on stderr. Every call to it comes before the first row is printed, so
// a run that could not be measured prints no rows at all.
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "bench_backup: %s\n", what.c_str());
    std::exit(1);
}

// Only the host and port are set; every other field of the spec keeps its default. This connects
// to the unpaced simulator's TCP port or to a relay in front of it.
ConnectionSpec tcp(std::uint16_t port) {
    ConnectionSpec spec;
    spec.host = "127.0.0.1";
    spec.port = port;
    return spec;
}

// The same kBaud paces the simulator and feeds the wire limit, so the engine, the raw client and
// the limit all refer to one line speed.
ConnectionSpec serial(const std::string& path) {
    ConnectionSpec spec;
    spec.kind = ConnectionSpec::Kind::serial;
    spec.path = path;
    spec.baudRate = kBaud;
    return spec;
}

// Runs `work` on a fresh connection; the seconds it took.
double timed(const ConnectionSpec& spec, const std::function<void(TFiscalDevice&)>& work) {
    DeviceModule module;
    if (module.openConnection(spec) != 0 || !module.identify().succeeded())
        fail("cannot connect to the simulator");
    // The clock starts only after the connection is open and identified, so the figure covers
    // `work` alone, not the setup.
    const auto start = Clock::now();
    work(module.fDevice);
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    module.closeConnection();
    return took;
}

// An incomplete backup aborts the whole benchmark with the outcome's message rather than yielding
// a partial TBackup.
TBackup readBackup(TFiscalDevice& device) {
    TBackup backup;
    TQuietObserver quiet;
    const TBackupOutcome run = readRegisterBackup(device, backup, quiet);
    if (!run.completed()) fail("the backup ended early: " + run.outcome.message);
    return backup;
}

// The difference is computed from `current` to `target` with default options. The run must both
// complete and report matches(), or the benchmark stops.
TRestoreRun restore(TFiscalDevice& device, const TBackup& current, const TBackup& target) {
    TQuietObserver quiet;
    const TRestoreOptions options;
    TRestoreRun run = restoreBackup(device, current, target,
                                    restoreDifference(current, target, options), options, quiet);
    if (!run.outcome.completed() || !run.matches()) fail("the restore did not complete");
    return run;
}

// What a full register holds; the operators through their own engine.
sim::RegisterState fullRegister(sim::Simulator& simulator) {
    simulator.registerState().update([](sim::RegisterState& s) {
        for (int plu = 1; plu <= kArticles; ++plu) {
            sim::Article& a = s.articles[plu * 3];
            a.name = "Artikal " + std::to_string(plu);
            a.price = 100 + plu;
            a.barcodes[0] = std::to_string(8600000000000LL + plu);
        }
        for (int id = 1; id <= kClients; ++id)
            s.clients[id * 2] = {"Kupac " + std::to_string(id), std::to_string(100000000 + id),
                                 "RS" + std::to_string(id)};
    });
    // The elapsed time is discarded; timed is used here only for its connection.
    timed(tcp(simulator.tcpPort()), [](TFiscalDevice& device) {
        std::vector<Operator> ops(kOperatorCount);
        for (int id = 1; id <= kOperatorCount; ++id) {
            ops[id - 1].ID = id;
            ops[id - 1].Name = "Operater " + std::to_string(id);
            // Operator 1 gets password "1001". Every even-numbered operator has f_XreportMode on.
            ops[id - 1].NewPass = std::to_string(1000 + id);
            ops[id - 1].f_XreportMode = id % 2 == 0;
        }
        TQuietObserver quiet;
        if (!saveOperators(device, ops, quiet).completed()) fail("cannot program the operators");
    });
    // The snapshot is taken after the operators are saved, so `full` includes them.
    return simulator.registerState().snapshot();
}

// The whole state is replaced, not merged, so each run starts from exactly the given register.
void setState(sim::Simulator& simulator, const sim::RegisterState& state) {
    simulator.registerState().update([&](sim::RegisterState& s) { s = state; });
}

// Runs `work` on the connection through the relay, keeping its frames.
bench::RecordedFrames recorded(std::uint16_t registerPort,
                               const std::function<void(TFiscalDevice&)>& work) {
    // mark() is called inside timed, after identify, so the identification exchange is left out of
    // the recording. frames() is read only after timed has closed the connection.
    bench::RecordingRelay relay(registerPort);
    timed(tcp(relay.port()), [&](TFiscalDevice& d) {
        relay.mark();
        work(d);
    });
    return relay.frames();
}

// Only the replay is timed; opening the terminal in raw mode is not counted.
double rawReplay(const std::string& path, const bench::RecordedFrames& frames) {
    const int fd = bench::openRawTerminal(path);
    const double took = bench::replayRaw(fd, frames);
    ::close(fd);
    return took;
}

void report(const char* what, double seconds, double raw, const bench::RecordedFrames& frames,
            int commands) {
    // The busy time is left at zero, so the limit is pure wire time: (request + answer bytes) * 10
    // / 115200.
    const double limit = frames.wireLimit(kBaud);
    std::printf(
        "%s: %d commands, %llu request and %llu answer bytes, %.3f s; raw client %.3f s; "
        "wire limit %.3f s\n",
        what, commands, static_cast<unsigned long long>(frames.requestBytes),
        static_cast<unsigned long long>(frames.answerBytes), seconds, raw, limit);
    // This prints two rows: the raw client's seconds over the engine's against 0.99, and the wire
    // limit over the engine's against 0.97.
    bench::printBulkRows(std::string(what) + ", pty 115200", seconds, raw, limit);
}

}  // namespace

int main() {
    const TempUserFolders folders;
    sim::Simulator counting(sim::SimulatorOptions{});
    counting.start();
    const sim::RegisterState full = fullRegister(counting);
    const sim::RegisterState fresh = sim::SimRegister::factoryState(sim::kDefaultModel, 0);

    // The tool's frames of each operation, on the unpaced register.
    TBackup saved;
    // The backup is recorded on the full register, and `saved` becomes the target of every later
    // restore.
    const bench::RecordedFrames backupFrames =
        recorded(counting.tcpPort(), [&](TFiscalDevice& d) { saved = readBackup(d); });
    // The register is reset to factory state and its backup read, giving the `current` side that
    // the restore diff starts from.
    setState(counting, fresh);
    TBackup freshBackup;
    timed(tcp(counting.tcpPort()), [&](TFiscalDevice& d) { freshBackup = readBackup(d); });
    // After this restore the unpaced register holds the same records as `saved`.
    const bench::RecordedFrames restoreFrames =
        recorded(counting.tcpPort(), [&](TFiscalDevice& d) { restore(d, freshBackup, saved); });
    TRestoreRun identical;
    // The backup is reread from that register, so the diff against `saved` should be empty. The
    // command count in `identical` covers only the restore, not the read before it.
    timed(tcp(counting.tcpPort()),
          [&](TFiscalDevice& d) { identical = restore(d, readBackup(d), saved); });
    counting.stop();

    sim::SimulatorOptions options;
    options.baud = kBaud;
    options.pty = true;
    // With no TCP port, the paced simulator is reachable only through its pseudo-terminal.
    options.tcpPort = std::nullopt;
    sim::Simulator paced(options);
    paced.start();
    // The paced register gets the same full state the backup frames were recorded against.
    setState(paced, full);
    int backupCommands = 0;
    const double backupSeconds = timed(serial(paced.ptyPath()), [&](TFiscalDevice& d) {
        TQuietObserver quiet;
        TBackup backup;
        // The command count is taken from the run itself, for the report line.
        backupCommands = readRegisterBackup(d, backup, quiet).commands;
    });
    const double backupRaw = rawReplay(paced.ptyPath(), backupFrames);
    // The restore starts from factory state, as the recording did. freshBackup is passed in rather
    // than reread, so only the restore is timed.
    setState(paced, fresh);
    TRestoreRun restored;
    const double restoreSeconds = timed(serial(paced.ptyPath()), [&](TFiscalDevice& d) {
        restored = restore(d, freshBackup, saved);
    });
    // The state is reset again, so the replayed restore frames meet the same register the engine's
    // restore did.
    setState(paced, fresh);
    const double restoreRaw = rawReplay(paced.ptyPath(), restoreFrames);
    paced.stop();

    std::printf(
        "register: %d articles, %d clients, %d operators, %zu parameters; "
        "tessel-sim --baud %d over a pty\n",
        kArticles, kClients, kOperatorCount, saved.parameters.size(), kBaud);
    report("backup", backupSeconds, backupRaw, backupFrames, backupCommands);
    report("restore", restoreSeconds, restoreRaw, restoreFrames, restored.outcome.commands);
    std::printf("restore onto the identical register: %d commands, %zu records written\n",
                identical.outcome.commands, identical.written.size());
    // The row passes with ratio 1 only when no command was sent; any command gives 0 against the
    // target of 1.
    bench::printRow("restore onto the identical register, commands",
                    bench::text("%d cmds", identical.outcome.commands), "0 cmds",
                    identical.outcome.commands == 0 ? 1.0 : 0.0, 1.0);
    return 0;
}
