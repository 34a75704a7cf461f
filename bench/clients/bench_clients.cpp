// Three figures of the client table:
//  - reading and writing 2,000 clients by the Clients page's transfers
//    against the simulator at 115200 baud over loopback TCP (requests and
//    answers at line speed), each against a raw client replaying the very
//    same frames and against the wire limit of both directions;
//  - a 100,000-row client file into the grid's model (target under 1 s).
//
//   bench_clients

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../common/bulk_transfer.h"
#include "../common/rounds.h"
#include "../common/table_row.h"
#include "app/pages/clients_model.h"
#include "records/client_csv.h"
#include "records/client_transfer.h"
#include "sim/sim_simulator.h"
#include "support/temp_user_folders.h"

namespace {

using namespace tessel;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 2000;
constexpr int kBaud = 115200;
// The import figure is the median of these rounds, so one slow round does not decide it.
constexpr int kRounds = 9;
constexpr int kFileRows = 100000;
// The ratio is limit over median, e.g. a 250 ms median gives 4.0 against a target of 1.
constexpr double kImportLimitMs = 1000;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "bench_clients: %s\n", what.c_str());
    std::exit(1);
}

// Ids run from 1 upward, with TINs 100000001 onward. Every row has the VAT text "RS".
std::vector<ClientInfo> clients(int count) {
    std::vector<ClientInfo> rows;
    for (int id = 1; id <= count; ++id)
        rows.push_back({id, "Kupac " + std::to_string(id), std::to_string(100000000 + id), "RS"});
    return rows;
}

// Clearing first makes the register hold exactly `rows`, keyed by ID. An empty vector leaves it
// empty for the write run.
void holding(sim::Simulator& simulator, const std::vector<ClientInfo>& rows) {
    simulator.registerState().update([&rows](sim::RegisterState& s) {
        s.clients.clear();
        for (const ClientInfo& c : rows) s.clients[c.ID] = {c.Client, c.BuyerTIN, c.BuyerVAT};
    });
}

// Names carry non-ASCII letters and each VAT differs. The file is built once, outside the timed
// rounds.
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
    const std::vector<ClientInfo> rows = clients(kClients);
    const std::string line = ", tessel-sim TCP 115200";
    // Each entry records its frames on an unpaced simulator, then times the engine and a raw
    // replay at 115200 baud. `prepare` restores the register's state before each run.
    const bench::BulkFigures bulks[] = {
        bench::bulkTransfer(
            "read " + std::to_string(kClients) + " clients" + line, kBaud,
            [&rows](sim::Simulator& s) { holding(s, rows); },
            [](TFiscalDevice& device) {
                TQuietObserver quiet;
                int read = 0;
                // A completed read passes only if the callback saw exactly kClients rows.
                return readAllClients(device, quiet, [&read](ClientInfo&&) { ++read; })
                           .completed() &&
                       read == kClients;
            }),
        bench::bulkTransfer(
            "write " + std::to_string(kClients) + " clients" + line, kBaud,
            [](sim::Simulator& s) { holding(s, {}); },
            [&rows](TFiscalDevice& device) {
                TQuietObserver quiet;
                return saveClients(device, rows, quiet, BuyerCheck::never).completed();
            }),
    };

    const std::string file = sampleFile();
    TClientsModel model;
    std::vector<double> imports;
    // Each round times the parse and the model fill together. clear() runs after the time is
    // taken, so it is not counted.
    for (int run = 0; run < kRounds; ++run) {
        const auto start = Clock::now();
        ClientImport read = importClients(file);
        // Any reported problem or a row count other than kFileRows stops the benchmark.
        if (!read.problems.empty() || read.rows.size() != kFileRows) fail("the file was refused");
        model.setRows(std::move(read.rows));
        imports.push_back(secondsSince(start) * 1000);
        model.clear();
    }

    for (const bench::BulkFigures& b : bulks) {
        // The command count printed is the number of recorded request frames.
        std::printf("%s: %zu commands, %llu request and %llu answer bytes\n", b.name.c_str(),
                    b.frames.requests.size(),
                    static_cast<unsigned long long>(b.frames.requestBytes),
                    static_cast<unsigned long long>(b.frames.answerBytes));
        bench::printBulkRows(b.name, b.elapsed, b.raw, b.frames.wireLimit(kBaud));
    }
    const double importMs = bench::median(imports);
    bench::printRow("import of a " + std::to_string(kFileRows) + "-row client file into the grid",
                    bench::text("%.0f ms", importMs), bench::text("%.0f ms limit", kImportLimitMs),
                    kImportLimitMs / importMs, 1.0);
    return 0;
}
