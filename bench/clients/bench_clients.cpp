// Two figures of the client table, each against its own yardstick:
//  - reading 10,000 clients from the simulator over loopback TCP ("F", then
//    "N" until "not found") by the Clients page's transfer, against a raw
//    socket ping-pong of the same frames in the same run (ratio of their
//    speeds, target 0.9 or more);
//  - a 100,000-row client file into the grid's model (target under 1 s).
//
//   bench_clients

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../common/raw_ping_pong.h"
#include "../common/rounds.h"
#include "app/pages/clients_model.h"
#include "link/commands.h"
#include "records/client_command.h"
#include "records/client_csv.h"
#include "records/client_transfer.h"
#include "records/device_module.h"
#include "sim/sim_simulator.h"
#include "support/temp_user_folders.h"

namespace {

using namespace tessel;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 10000;
constexpr int kRounds = 9;
constexpr int kFileRows = 100000;
constexpr double kImportLimitMs = 1000;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "bench_clients: %s\n", what.c_str());
    std::exit(1);
}

// The engine's read of every client; the seconds it took.
double engineRead(std::uint16_t port) {
    DeviceModule module;
    ConnectionSpec spec;
    spec.host = "127.0.0.1";
    spec.port = port;
    if (module.openConnection(spec) != 0 || !module.identify().succeeded())
        fail("cannot connect to the simulator");
    TQuietObserver quiet;
    int rows = 0;
    const auto start = Clock::now();
    const RecordTransfer t =
        readAllClients(module.fDevice, quiet, [&rows](ClientInfo&&) { ++rows; });
    const double took = secondsSince(start);
    module.closeConnection();
    if (!t.completed() || rows != kClients) fail("the read ended early: " + t.outcome.message);
    return took;
}

std::string sampleFile() {
    std::vector<ClientInfo> rows;
    rows.reserve(kFileRows);
    for (int i = 1; i <= kFileRows; ++i)
        rows.push_back({i, "Kupac Šećer " + std::to_string(i), std::to_string(100000000 + i),
                        "RS" + std::to_string(i)});
    return clientsCsv(rows);
}

}  // namespace

int main() {
    const TempUserFolders folders;
    sim::Simulator simulator(sim::SimulatorOptions{});
    simulator.start();
    simulator.registerState().update([](sim::RegisterState& s) {
        for (int id = 1; id <= kClients; ++id)
            s.clients[id] = {"Kupac " + std::to_string(id), std::to_string(100000000 + id), "RS"};
    });
    // "F", one "N" a client after it, and the last "N" answered "not found".
    const auto text = [](int i) { return (i == 0 ? clientFirstText() : clientNextText()).text(); };
    const bench::Rounds rounds = bench::alternatingRounds(
        kRounds,
        [&] {
            return (kClients + 1) /
                   bench::rawPingPong(simulator.tcpPort(), cmd::kClients, kClients + 1, text);
        },
        [&] { return (kClients + 1) / engineRead(simulator.tcpPort()); });
    simulator.stop();

    const std::string file = sampleFile();
    TClientsModel model;
    std::vector<double> imports;
    for (int run = 0; run < kRounds; ++run) {
        const auto start = Clock::now();
        ClientImport read = importClients(file);
        if (!read.problems.empty() || read.rows.size() != kFileRows) fail("the file was refused");
        model.setRows(std::move(read.rows));
        imports.push_back(secondsSince(start) * 1000);
        model.clear();
    }

    const double ratio = bench::median(rounds.ratios);
    const double importMs = bench::median(imports);
    std::printf(
        "read %d clients over TCP: raw %.0f cmd/s, engine %.0f cmd/s, ratio %.3f "
        "(target >= 0.9)\n",
        kClients, bench::median(rounds.raw), bench::median(rounds.exchange), ratio);
    std::printf("rounds' ratios:");
    for (const double r : rounds.ratios) std::printf(" %.2f", r);
    std::printf("\n");
    std::printf("import of a %d-row client file into the grid model: %.0f ms (target < %.0f ms)\n",
                kFileRows, importMs, kImportLimitMs);
    return ratio >= 0.9 && importMs < kImportLimitMs ? 0 : 1;
}
