// One table of the figures we hold ourselves to, each against a baseline
// measured in the same run:
//  - the exchange over loopback TCP against the simulator versus a raw socket
//    ping-pong of the same frames;
//  - bulk article reads and writes by the Items page's transfers, progress
//    included, against the simulator at 115200 baud (requests and answers at
//    line speed), versus a raw client replaying the very same frames and
//    versus the wire limit of both directions' bytes;
//  - reading 500 articles spread over 1..24,000 with and without skipping
//    the gaps (report: commands and times);
//  - 24,000 articles into the grid's model, from a file and from a read, and
//    their export (when the application is built);
//  - start-up of tessel-config to its first shown window, offscreen (report
//    only; skipped when the start-up probe is not built).
//
//   bench_summary [--all-articles] [--startup-probe PATH]

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../common/bulk_transfer.h"
#include "../common/raw_ping_pong.h"
#include "../common/rounds.h"
#include "../common/table_row.h"
#include "../soak/soak_articles.h"
#include "errors/err_container.h"
#include "grid_figures.h"
#include "link/commands.h"
#include "link/packet_exchange.h"
#include "link/tcp_connector.h"
#include "records/article_transfer.h"
#include "records/device_module.h"
#include "sim/sim_simulator.h"
#include "support/temp_user_folders.h"
#include "util/fd_misc.h"

namespace {

using namespace tessel;
using Clock = std::chrono::steady_clock;

constexpr std::uint16_t kArticles = cmd::kArticles;
constexpr int kPingPongCount = 5000;
constexpr int kPingPongRounds = 9;
constexpr int kBulkBaud = 115200;
constexpr int kStartupRuns = 5;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Fills the register with articles 1..count without going over the wire.
void programArticles(sim::Simulator& simulator, int count) {
    simulator.registerState().update([count](sim::RegisterState& state) {
        for (int plu = 1; plu <= count; ++plu) {
            sim::Article a;
            a.taxGroup = "А";
            a.price = plu * 10;
            a.barcodes[0] = std::to_string(8600000000000LL + plu);
            a.name = "Artikal " + std::to_string(plu);
            state.articles[plu] = a;
        }
    });
}

// The exchange as the device component runs it, over TTCPIPConnector.
class ExchangeClient {
public:
    explicit ExchangeClient(std::uint16_t port) {
        fTcp.setErrContainer(&fErrors);
        fTcp.setMisc(&fMisc);
        fTcp.setPort(port);
        fLowLevel.setProtocolType(TPacketFormat::protocol_Type2);
        fExchange.setErrContainer(&fErrors);
        fExchange.setMisc(&fMisc);
        fExchange.setTCPIP(&fTcp);
        fExchange.setCommunicationType(TCommunicationType::ct_TCPIP);
        fExchange.setRepeatCount(1);
        if (fTcp.openConnection() != 0) fail("cannot connect to the simulator");
    }
    ~ExchangeClient() { fTcp.closeConnection(); }

    void run(const std::string& text) {
        if (!fExchange.execute_Exchange(kArticles, Bytes(text.begin(), text.end())))
            fail("command failed with " + std::to_string(fErrors.LastErrorCode()));
    }

private:
    [[noreturn]] static void fail(const std::string& what) {
        std::fprintf(stderr, "bench_summary: %s\n", what.c_str());
        std::exit(1);
    }

    TErrContainer fErrors;
    TFDMisc fMisc;
    TTCPIPConnector fTcp;
    TLowLevel fLowLevel;
    TPacketExchange fExchange{fLowLevel};
};

// The baseline: reads article 1 again and again over a raw socket.
double rawPingPong(std::uint16_t port, int count) {
    return bench::rawPingPong(port, kArticles, count, [](int) { return soak::readText(1); });
}

double exchangePingPong(std::uint16_t port, int count) {
    ExchangeClient client(port);
    const std::string text = soak::readText(1);
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) client.run(text);
    return count / seconds(Clock::now() - start);
}

struct PingPong {
    double raw, exchange, ratio;
    std::vector<double> roundRatios;
};

PingPong pingPong() {
    sim::Simulator simulator(sim::SimulatorOptions{});
    simulator.start();
    programArticles(simulator, 1);
    bench::Rounds rounds = bench::alternatingRounds(
        kPingPongRounds,
        [&] { return kPingPongCount / rawPingPong(simulator.tcpPort(), kPingPongCount); },
        [&] { return exchangePingPong(simulator.tcpPort(), kPingPongCount); });
    simulator.stop();
    const double ratio = bench::median(rounds.ratios);
    return {bench::median(rounds.raw), bench::median(rounds.exchange), ratio,
            std::move(rounds.ratios)};
}

// A progress observer as the page's gauge behaves: it takes every step and
// repaints at most every 33 ms.
class PacedProgress : public TOperationObserver {
public:
    void progressStart(int, int position) override { fPosition = position; }
    void progressStep() override {
        ++fPosition;
        const auto now = Clock::now();
        if (now - fLastPaint < std::chrono::milliseconds(33)) return;
        fLastPaint = now;
        ++repaints;
    }
    bool stopRequested() override { return false; }
    int repaints = 0;

private:
    int fPosition = 0;
    Clock::time_point fLastPaint{};
};

// The articles as the tool would program them.
std::vector<Article> articlesToWrite(int count) {
    std::vector<Article> rows(static_cast<std::size_t>(count));
    for (int plu = 1; plu <= count; ++plu) {
        Article& a = rows[static_cast<std::size_t>(plu - 1)];
        a.PLU = plu;
        a.Name = "Artikal " + std::to_string(plu);
        a.Price = plu * 0.1;
        a.Barcode[0] = std::to_string(8600000000000LL + plu);
    }
    return rows;
}

// The transfers as the Items page runs them, with its gauge.
bench::BulkFigures bulkReads(int count) {
    return bench::bulkTransfer(
        std::to_string(count) + " articles read, tessel-sim TCP 115200", kBulkBaud,
        [count](sim::Simulator& s) { programArticles(s, count); },
        [count](TFiscalDevice& device) {
            PacedProgress progress;
            int rows = 0;
            const ArticleTransfer t =
                readArticleRange(device, 1, count, progress, [&rows](Article&&) { ++rows; });
            return t.completed() && rows == count;
        });
}

bench::BulkFigures bulkWrites(int count) {
    const std::vector<Article> rows = articlesToWrite(count);
    return bench::bulkTransfer(
        std::to_string(count) + " articles written, tessel-sim TCP 115200", kBulkBaud,
        [](sim::Simulator& s) {
            s.registerState().update([](sim::RegisterState& state) { state.articles.clear(); });
        },
        [&rows](TFiscalDevice& device) {
            PacedProgress progress;
            return saveArticles(device, rows, progress).completed();
        });
}

struct GapReads {
    int commands[2];
    double seconds[2];
};

// 500 articles spread over the whole table, read all without and with
// skipping the gaps (unpaced: the figure is the number of commands).
GapReads gapReads() {
    constexpr int kSpread = 500;
    sim::Simulator simulator(sim::SimulatorOptions{});
    simulator.start();
    simulator.registerState().update([](sim::RegisterState& state) {
        for (int i = 0; i < kSpread; ++i) {
            sim::Article a;
            a.taxGroup = "А";
            a.name = "Artikal";
            state.articles[1 + i * (kLastPlu / kSpread)] = a;
        }
    });
    GapReads gaps{};
    bench::Connected connected(simulator.tcpPort());
    for (const bool skip : {false, true}) {
        TQuietObserver quiet;
        const auto start = Clock::now();
        const ArticleTransfer t =
            readAllArticles(connected.module.fDevice, quiet, [](Article&&) {}, {skip});
        gaps.seconds[skip] = seconds(Clock::now() - start);
        gaps.commands[skip] = t.commands;
        if (t.done != kSpread) {
            std::fprintf(stderr, "bench_summary: read %d of %d articles\n", t.done, kSpread);
            std::exit(1);
        }
    }
    simulator.stop();
    return gaps;
}

// Milliseconds from starting the probe to its "shown" line, median of runs.
std::optional<double> startupMs(const std::string& probe) {
    if (probe.empty() || !std::filesystem::exists(probe)) return std::nullopt;
    std::vector<double> runs;
    for (int i = 0; i < kStartupRuns; ++i) {
        const auto start = Clock::now();
        const std::string command = "QT_QPA_PLATFORM=offscreen '" + probe + "' 2>/dev/null";
        FILE* out = ::popen(command.c_str(), "r");
        if (out == nullptr) return std::nullopt;
        char line[64] = {};
        const bool shown =
            std::fgets(line, sizeof line, out) != nullptr && std::string(line).starts_with("shown");
        const double ms = seconds(Clock::now() - start) * 1000.0;
        if (::pclose(out) != 0 || !shown) return std::nullopt;
        runs.push_back(ms);
    }
    return bench::median(runs);
}

}  // namespace

int main(int argc, char** argv) {
    int bulkCount = 2400;
    std::string probe;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--all-articles") {
            bulkCount = 24000;
        } else if (arg == "--startup-probe" && i + 1 < argc) {
            probe = argv[++i];
        } else {
            std::fprintf(stderr, "usage: bench_summary [--all-articles] [--startup-probe PATH]\n");
            return 2;
        }
    }
    // The error containers keep their folders out of the user's home.
    const TempUserFolders userFolders;

    const PingPong p = pingPong();
    const bench::BulkFigures bulks[] = {bulkReads(bulkCount), bulkWrites(bulkCount)};
    const GapReads g = gapReads();
    const auto startup = startupMs(probe);
#ifdef TESSEL_BENCH_GRID
    const auto grid = bench::gridFigures();
#else
    const std::vector<bench::GridFigure> grid;
#endif

    std::printf("ping-pong: %d commands of 107 \"R\" per path and round, %d rounds, ratios:",
                kPingPongCount, kPingPongRounds);
    for (const double r : p.roundRatios) std::printf(" %.2f", r);
    std::printf("\n");
    bench::printRow("exchange vs raw ping-pong, tessel-sim TCP",
                    bench::text("%.0f cmd/s", p.exchange), bench::text("%.0f cmd/s", p.raw),
                    p.ratio, 0.95);
    for (const bench::BulkFigures& b : bulks) {
        std::printf(
            "%s: %zu commands, %llu request and %llu answer bytes; engine %.2f s, raw client "
            "%.2f s, wire limit %.2f s\n",
            b.name.c_str(), b.frames.requests.size(),
            static_cast<unsigned long long>(b.frames.requestBytes),
            static_cast<unsigned long long>(b.frames.answerBytes), b.elapsed, b.raw,
            b.frames.wireLimit(kBulkBaud));
        bench::printBulkRows(b.name, b.elapsed, b.raw, b.frames.wireLimit(kBulkBaud));
    }
    bench::printReportRow("read all, 500 spread: skip gaps / plain",
                          bench::text("%d cmds %.2f s", g.commands[1], g.seconds[1]),
                          bench::text("%d cmds %.2f s", g.commands[0], g.seconds[0]));
    // A time limit passes at 1 or more: the limit over the time taken.
    for (const auto& row : grid)
        bench::printRow(row.name, bench::text("%.1f ms", row.ms),
                        bench::text("%.0f ms limit", row.limitMs), row.limitMs / row.ms, 1.0);
    if (grid.empty())
        bench::printReportRow("grid model, 24,000 articles", "skipped (not built)", "-");
    bench::printReportRow("tessel-config start-up, offscreen (median 5)",
                          startup ? bench::text("%.0f ms", *startup) : "skipped (not built)", "-");
    return 0;
}
