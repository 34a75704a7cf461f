// One table of the figures we hold ourselves to, each against a baseline
// measured in the same run:
//  - the exchange over loopback TCP against the simulator versus a raw socket
//    ping-pong of the same frames;
//  - bulk article reads by the Items page's transfer, progress included,
//    against the simulator at 115200 baud versus the wire limit of the bytes
//    actually exchanged;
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

#include "../common/raw_ping_pong.h"
#include "../common/rounds.h"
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
// Ten bits per byte on the serial line.
constexpr double kWireBytesPerSecond = kBulkBaud / 10.0;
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

// The baseline: reads articles 1..articles in turn over a raw socket.
double rawPingPong(std::uint16_t port, int count, int articles,
                   std::uint64_t* bytesRead = nullptr) {
    return bench::rawPingPong(
        port, kArticles, count, [articles](int i) { return soak::readText(1 + i % articles); },
        bytesRead);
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
        [&] { return kPingPongCount / rawPingPong(simulator.tcpPort(), kPingPongCount, 1); },
        [&] { return exchangePingPong(simulator.tcpPort(), kPingPongCount); });
    simulator.stop();
    const double ratio = bench::median(rounds.ratios);
    return {bench::median(rounds.raw), bench::median(rounds.exchange), ratio,
            std::move(rounds.ratios)};
}

struct Bulk {
    int reads;
    std::uint64_t read;
    double elapsed, wireLimit, rawElapsed;
    int repaints;
};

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

// The device module as the tool sets it up, connected to the simulator.
struct Connected {
    explicit Connected(std::uint16_t port) {
        ConnectionSpec spec;
        spec.host = "127.0.0.1";
        spec.port = port;
        if (module.openConnection(spec) != 0 || !module.identify().succeeded()) {
            std::fprintf(stderr, "bench_summary: cannot connect to the simulator\n");
            std::exit(1);
        }
    }
    ~Connected() { module.closeConnection(); }
    DeviceModule module;
};

// The simulator paces its answers at serial speed and takes requests at once,
// so the wire limit counts the answer bytes the host read (the raw client
// reads the very same answers). It hands each slice of an answer over only
// when the slice would have crossed the wire, so whatever time the host takes
// between an answer and its next request shows in the elapsed time.
Bulk bulkReads(int count) {
    sim::SimulatorOptions options;
    options.baud = kBulkBaud;
    sim::Simulator simulator(options);
    simulator.start();
    programArticles(simulator, count);
    Bulk bulk{count, 0, 0, 0, 0, 0};
    {
        Connected connected(simulator.tcpPort());
        PacedProgress progress;
        int rows = 0;
        const auto start = Clock::now();
        const ArticleTransfer t = readArticleRange(connected.module.fDevice, 1, count, progress,
                                                   [&rows](Article&&) { ++rows; });
        bulk.elapsed = seconds(Clock::now() - start);
        bulk.repaints = progress.repaints;
        if (!t.completed() || rows != count) {
            std::fprintf(stderr, "bench_summary: the read ended early: %s\n",
                         t.outcome.message.c_str());
            std::exit(1);
        }
    }
    // The same reads by the raw client (once the engine's connection is
    // closed) show how much of the gap to the wire limit is the simulator's
    // own pacing.
    bulk.rawElapsed = rawPingPong(simulator.tcpPort(), count, count, &bulk.read);
    bulk.wireLimit = bulk.read / kWireBytesPerSecond;
    simulator.stop();
    return bulk;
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
    Connected connected(simulator.tcpPort());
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
    const Bulk b = bulkReads(bulkCount);
    const GapReads g = gapReads();
    const auto startup = startupMs(probe);
#ifdef TESSEL_BENCH_GRID
    const auto grid = bench::gridFigures();
#else
    const std::vector<bench::GridFigure> grid;
#endif

    std::printf("%-46s %22s %24s %7s %9s\n", "benchmark", "measured", "baseline", "ratio",
                "target");
    std::printf("%-46s %16.0f cmd/s %18.0f cmd/s %7.2f %9s\n",
                "exchange vs raw ping-pong, tessel-sim TCP", p.exchange, p.raw, p.ratio, ">= 0.80");
    const std::string bulkName =
        std::to_string(b.reads) + " articles read, tessel-sim --baud 115200";
    std::printf("%-46s %20.2f s %15.2f s wire %7.3f %9s\n", bulkName.c_str(), b.elapsed,
                b.wireLimit, b.wireLimit / b.elapsed, ">= 0.97");
    std::printf("%-46s %9d cmds %6.2f s %10d cmds %6.2f s %7s %9s\n",
                "read all, 500 spread: skip gaps / plain", g.commands[1], g.seconds[1],
                g.commands[0], g.seconds[0], "-", "report");
    for (const auto& row : grid)
        std::printf("%-46s %19.1f ms %24s %7s %6s%.0f ms\n", row.name, row.ms, "-", "-", "< ",
                    row.limitMs);
    if (grid.empty())
        std::printf("%-46s %22s %24s %7s %9s\n", "grid model, 24,000 articles",
                    "skipped (not built)", "-", "-", "-");
    if (startup) {
        std::printf("%-46s %19.0f ms %24s %7s %9s\n",
                    "tessel-config start-up, offscreen (median 5)", *startup, "-", "-", "report");
    } else {
        std::printf("%-46s %22s %24s %7s %9s\n", "tessel-config start-up, offscreen (median 5)",
                    "skipped (not built)", "-", "-", "report");
    }
    std::printf(
        "bulk: the Items page's transfer with a gauge repainted %d times; %llu answer bytes "
        "(paced by the simulator); wire limit = answer bytes / %.0f B/s\n",
        b.repaints, static_cast<unsigned long long>(b.read), kWireBytesPerSecond);
    std::printf("bulk by the raw client: %.2f s (ratio to the wire limit %.3f)\n", b.rawElapsed,
                b.wireLimit / b.rawElapsed);
    std::printf("ping-pong: %d commands of 107 \"R\" per path and round, %d rounds, ratio median;",
                kPingPongCount, kPingPongRounds);
    for (const double r : p.roundRatios) std::printf(" %.2f", r);
    std::printf("\n");
    return 0;
}
