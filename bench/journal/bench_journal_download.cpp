// The journal download against the simulator at 115200 baud over a
// pseudo-terminal, versus the wire limit of the bytes exchanged: 200
// documents of 30 lines through the engine the EJournal page and `tessel
// journal` run, in rounds alternating with a raw client that makes the very
// same exchanges (the same-run baseline).
//
// The simulator takes requests and sends answers at serial speed, so the
// wire limit counts the bytes of both directions (ten bits a byte). They
// are counted by replaying the same requests on a copy of the register and
// framing its answers as the wire carries them.
//
//   bench_journal_download

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../common/rounds.h"
#include "../common/table_row.h"
#include "link/commands.h"
#include "link/frame.h"
#include "records/article_transfer.h"
#include "records/device_module.h"
#include "records/journal_transfer.h"
#include "sim/sim_simulator.h"
#include "support/temp_user_folders.h"

namespace {

using namespace tessel;
using Clock = std::chrono::steady_clock;

constexpr int kDocuments = 200;
constexpr int kLines = 30;
constexpr int kBaud = 115200;
constexpr double kWireBytesPerSecond = kBaud / 10.0;
constexpr TPacketFormat kFormat = TPacketFormat::protocol_Type2;
// Rounds of the raw client and the engine, alternating.
constexpr int kRounds = 3;

// Receipt-like lines of the printer's width.
sim::RegisterState withJournal(sim::RegisterState state) {
    state.journal.clear();
    for (int n = 1; n <= kDocuments; ++n) {
        sim::JournalDocument d{n, sim::makeLocalTime(2024, 7, 1, 8, 0, 0) + n * 60, {}};
        d.lines.push_back("   ^F^I^S^K^A^L^N^I  ^R^A^C^U^N");
        for (int i = 2; i < kLines; ++i)
            d.lines.push_back(sim::columnsLine(
                {"Artikal " + std::to_string(i), "1.000 x 99.00", "99.00 \xD0\x90"}));
        d.lines.push_back("Racun br. " + std::to_string(n));
        state.journal.push_back(std::move(d));
    }
    state.nextDocument = kDocuments + 1;
    return state;
}

// One exchange of the download as the wire carries it.
struct Exchange {
    Bytes request;
    std::size_t answerSize = 0;
};

struct WireBytes {
    std::size_t answers = 0;
    std::size_t requests = 0;
    std::vector<Exchange> exchanges;
};

// The download's requests on a copy of the register, framed as on the wire.
WireBytes replay(const sim::RegisterState& state) {
    sim::SimRegister copy(sim::RegisterConfig{}, state);
    WireBytes bytes;
    std::uint8_t seq = 0x20;
    const auto exchange = [&](const std::string& text) {
        const Bytes data(text.begin(), text.end());
        const sim::Execution run = copy.execute(cmd::kJournal, data);
        Exchange e;
        e.answerSize = frame::buildAnswer(kFormat, seq, cmd::kJournal, run.data, run.status).size();
        e.request.resize(frame::requestLayout(kFormat, data.size()).total());
        frame::buildRequest(kFormat, seq, cmd::kJournal, data, e.request);
        seq = frame::nextSeq(kFormat, seq);
        bytes.answers += e.answerSize;
        bytes.requests += e.request.size();
        bytes.exchanges.push_back(std::move(e));
        return run.code;
    };
    for (int n = 1; n <= kDocuments; ++n) {
        exchange("0\t" + std::to_string(n) + "\t");
        while (exchange("1\t") == 0) {
        }
    }
    return bytes;
}

// The same exchanges by a raw client on the pseudo-terminal: each request
// written whole, its answer read to its known size, nothing else. The gap
// between this and the wire limit is the simulator's and the terminal's own.
double rawDownload(const std::string& path, const std::vector<Exchange>& exchanges) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) return -1;
    termios raw{};
    ::tcgetattr(fd, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(fd, TCSANOW, &raw);
    std::vector<std::uint8_t> buffer(4096);
    const auto start = Clock::now();
    for (const Exchange& e : exchanges) {
        if (::write(fd, e.request.data(), e.request.size()) !=
            static_cast<ssize_t>(e.request.size()))
            return -1;
        for (std::size_t got = 0; got < e.answerSize;) {
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n <= 0) return -1;
            got += static_cast<std::size_t>(n);
        }
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    ::close(fd);
    return elapsed;
}

// The download through the engine on a connection of its own: seconds, or
// a negative figure when it did not read the whole journal.
double engineDownload(const std::string& path, int expectedCommands) {
    DeviceModule module;
    ConnectionSpec spec;
    spec.kind = ConnectionSpec::Kind::serial;
    spec.path = path;
    spec.baudRate = kBaud;
    if (module.openConnection(spec) != 0 || !module.identify().succeeded()) return -1;
    TQuietObserver quiet;
    int lines = 0;
    const auto start = Clock::now();
    const JournalTransfer t =
        downloadJournal(module.fDevice, 1, kDocuments, TJournalAction::Read, quiet,
                        [&lines](const TJournalProgress&, std::string_view) { ++lines; });
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    module.closeConnection();
    if (!t.completed() || lines != kDocuments * kLines || t.commands != expectedCommands) {
        std::fprintf(stderr, "bench_journal_download: the download ended early: %s\n",
                     t.outcome.message.c_str());
        return -1;
    }
    return elapsed;
}

}  // namespace

int main() {
    TempUserFolders folders;
    sim::SimulatorOptions options;
    options.baud = kBaud;
    options.pty = true;
    options.tcpPort = std::nullopt;
    sim::Simulator simulator(options);
    simulator.start();
    simulator.registerState().update([](sim::RegisterState& s) { s = withJournal(std::move(s)); });
    const WireBytes wire = replay(simulator.registerState().snapshot());
    const int commands = static_cast<int>(wire.exchanges.size());

    bench::Rounds rounds = bench::alternatingRounds(
        kRounds, [&] { return rawDownload(simulator.ptyPath(), wire.exchanges); },
        [&] { return engineDownload(simulator.ptyPath(), commands); });
    simulator.stop();
    for (std::size_t i = 0; i < rounds.raw.size(); ++i) {
        if (rounds.raw[i] <= 0 || rounds.exchange[i] <= 0) {
            std::fprintf(stderr, "bench_journal_download: a round failed\n");
            return 1;
        }
    }
    const double elapsed = bench::median(rounds.exchange);
    const double raw = bench::median(rounds.raw);
    const double wireLimit = (wire.answers + wire.requests) / kWireBytesPerSecond;
    std::printf(
        "journal download, %d documents of %d lines, tessel-sim --baud %d over a pty, "
        "median of %d rounds\n",
        kDocuments, kLines, kBaud, kRounds);
    std::printf("  %d commands, %zu answer bytes, %zu request bytes\n", commands, wire.answers,
                wire.requests);
    std::printf("  engine %.3f s, raw client %.3f s, wire limit (both ways / %.0f B/s) %.3f s\n",
                elapsed, raw, kWireBytesPerSecond, wireLimit);
    std::printf("  raw client time / engine time, per round:");
    for (const double r : rounds.ratios) std::printf(" %.3f", 1.0 / r);
    std::printf("\n");
    bench::printBulkRows(
        "journal download, " + std::to_string(kDocuments) + " documents, pty 115200", elapsed, raw,
        wireLimit);
    return 0;
}
