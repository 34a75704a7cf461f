// A whole-register backup and a restore onto a fresh register, against the
// simulator at 115200 baud over a pseudo-terminal: 2,000 articles, 1,000
// clients, 30 operators and every parameter. Each is held against the wire
// limit of the answer bytes it causes (the simulator paces its answers at
// serial speed and takes requests at once; ten bits a byte). The answer
// bytes are counted in the same run: the same operation against a second,
// unpaced simulator holding the same state, through a loopback relay that
// counts what the register sends. Last, a restore onto the identical
// register must send nothing at all.
//
//   bench_backup

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "../common/loopback_socket.h"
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
constexpr double kWireBytesPerSecond = kBaud / 10.0;
constexpr double kTarget = 0.97;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "bench_backup: %s\n", what.c_str());
    std::exit(1);
}

// A one-connection relay on loopback to the register at `target`, counting
// the bytes the register sends.
class CountingRelay {
public:
    explicit CountingRelay(std::uint16_t target) {
        fListener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (::bind(fListener, reinterpret_cast<sockaddr*>(&a), size) != 0 ||
            ::listen(fListener, 1) != 0 ||
            ::getsockname(fListener, reinterpret_cast<sockaddr*>(&a), &size) != 0)
            fail("cannot listen on loopback");
        fPort = ntohs(a.sin_port);
        fThread = std::thread([this, target] {
            const int host = ::accept(fListener, nullptr, nullptr);
            const int device = bench::connectLoopback(target);
            std::thread up([&] { pass(host, device, nullptr); });
            pass(device, host, &fAnswerBytes);
            ::shutdown(device, SHUT_RDWR);
            up.join();
            ::close(host);
            ::close(device);
        });
    }
    ~CountingRelay() {
        ::close(fListener);
        fThread.join();
    }
    std::uint16_t port() const { return fPort; }
    std::size_t answerBytes() const { return fAnswerBytes; }

private:
    static void pass(int from, int to, std::atomic<std::size_t>* counted) {
        char buffer[4096];
        for (ssize_t n; (n = ::recv(from, buffer, sizeof buffer, 0)) > 0;) {
            if (counted) *counted += static_cast<std::size_t>(n);
            if (::send(to, buffer, static_cast<std::size_t>(n), MSG_NOSIGNAL) != n) break;
        }
        ::shutdown(to, SHUT_WR);
    }

    int fListener = -1;
    std::uint16_t fPort = 0;
    std::atomic<std::size_t> fAnswerBytes{0};
    std::thread fThread;
};

ConnectionSpec tcp(std::uint16_t port) {
    ConnectionSpec spec;
    spec.host = "127.0.0.1";
    spec.port = port;
    return spec;
}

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
    const auto start = Clock::now();
    work(module.fDevice);
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    module.closeConnection();
    return took;
}

TBackup readBackup(TFiscalDevice& device) {
    TBackup backup;
    TQuietObserver quiet;
    const TBackupOutcome run = readRegisterBackup(device, backup, quiet);
    if (!run.completed()) fail("the backup ended early: " + run.outcome.message);
    return backup;
}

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
    timed(tcp(simulator.tcpPort()), [](TFiscalDevice& device) {
        std::vector<Operator> ops(kOperatorCount);
        for (int id = 1; id <= kOperatorCount; ++id) {
            ops[id - 1].ID = id;
            ops[id - 1].Name = "Operater " + std::to_string(id);
            ops[id - 1].NewPass = std::to_string(1000 + id);
            ops[id - 1].f_XreportMode = id % 2 == 0;
        }
        TQuietObserver quiet;
        if (!saveOperators(device, ops, quiet).completed()) fail("cannot program the operators");
    });
    return simulator.registerState().snapshot();
}

void setState(sim::Simulator& simulator, const sim::RegisterState& state) {
    simulator.registerState().update([&](sim::RegisterState& s) { s = state; });
}

void report(const char* what, double seconds, std::size_t answerBytes, int commands) {
    const double limit = answerBytes / kWireBytesPerSecond;
    std::printf(
        "%s: %d commands, %zu answer bytes, %.3f s, wire limit %.3f s, ratio %.3f "
        "(target >= %.2f) %s\n",
        what, commands, answerBytes, seconds, limit, limit / seconds, kTarget,
        limit / seconds >= kTarget ? "ok" : "BELOW TARGET");
}

}  // namespace

int main() {
    const TempUserFolders folders;
    sim::Simulator counting(sim::SimulatorOptions{});
    counting.start();
    const sim::RegisterState full = fullRegister(counting);
    const sim::RegisterState fresh = sim::SimRegister::factoryState(sim::kDefaultModel, 0);

    // The answer bytes of each operation, on the unpaced register.
    TBackup saved;
    std::size_t backupBytes = 0;
    {
        CountingRelay relay(counting.tcpPort());
        timed(tcp(relay.port()), [&](TFiscalDevice& d) { saved = readBackup(d); });
        backupBytes = relay.answerBytes();
    }
    setState(counting, fresh);
    TBackup freshBackup;
    timed(tcp(counting.tcpPort()), [&](TFiscalDevice& d) { freshBackup = readBackup(d); });
    std::size_t restoreBytes = 0;
    {
        CountingRelay relay(counting.tcpPort());
        timed(tcp(relay.port()), [&](TFiscalDevice& d) { restore(d, freshBackup, saved); });
        restoreBytes = relay.answerBytes();
    }
    counting.stop();

    sim::SimulatorOptions options;
    options.baud = kBaud;
    options.pty = true;
    options.tcpPort = std::nullopt;
    sim::Simulator paced(options);
    paced.start();
    setState(paced, full);
    int backupCommands = 0;
    const double backupSeconds = timed(serial(paced.ptyPath()), [&](TFiscalDevice& d) {
        TQuietObserver quiet;
        TBackup backup;
        backupCommands = readRegisterBackup(d, backup, quiet).commands;
    });
    setState(paced, fresh);
    TRestoreRun restored;
    timed(serial(paced.ptyPath()), [&](TFiscalDevice& d) { freshBackup = readBackup(d); });
    const double restoreSeconds = timed(serial(paced.ptyPath()), [&](TFiscalDevice& d) {
        restored = restore(d, freshBackup, saved);
    });
    TRestoreRun identical;
    timed(serial(paced.ptyPath()),
          [&](TFiscalDevice& d) { identical = restore(d, readBackup(d), saved); });
    paced.stop();

    std::printf(
        "register: %d articles, %d clients, %d operators, %zu parameters; "
        "tessel-sim --baud %d over a pty\n",
        kArticles, kClients, kOperatorCount, saved.parameters.size(), kBaud);
    report("backup ", backupSeconds, backupBytes, backupCommands);
    report("restore", restoreSeconds, restoreBytes, restored.outcome.commands);
    std::printf("restore onto the identical register: %d commands, %zu records written\n",
                identical.outcome.commands, identical.written.size());
    const bool ok = backupBytes / kWireBytesPerSecond / backupSeconds >= kTarget &&
                    restoreBytes / kWireBytesPerSecond / restoreSeconds >= kTarget &&
                    identical.outcome.commands == 0;
    return ok ? 0 : 2;
}
