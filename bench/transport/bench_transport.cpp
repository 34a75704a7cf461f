// Exchanges per second against the scripted register, over loopback TCP and
// over a pseudo-terminal, each against a raw ping-pong of the same bytes with
// the same register in the same run: the request written at once, the answer
// read until it is complete, nothing else. Target: at least 0.95 of the raw
// rate on both lines.
//
//   bench_transport [exchanges-per-round]

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../common/loopback_socket.h"
#include "../common/rounds.h"
#include "../common/table_row.h"
#include "link/commands.h"
#include "link/frame.h"
#include "link/serial_connector.h"
#include "link/tcp_connector.h"
#include "support/frame_responder.h"
#include "support/loopback_listener.h"
#include "support/pty_pair.h"
#include "support/transport_rig.h"

namespace {

using namespace tessel;
using Clock = std::chrono::steady_clock;

constexpr std::uint16_t kCommand = cmd::kArticles;
const std::string kData = "R\t1\t";
constexpr int kRounds = 9;
// Passed to printRow as the threshold for the median exchange-to-raw ratio.
constexpr double kTarget = 0.95;

// For example, 5000 exchanges in 0.25 s give 20000 per second.
double perSecond(int count, Clock::duration took) {
    return count / std::chrono::duration<double>(took).count();
}

// Exits with status 1, so a broken line ends the benchmark instead of reporting a rate.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "bench_transport: %s\n", what);
    std::exit(1);
}

struct Frames {
    Bytes request;
    std::size_t answerSize;
};

// The request is built once into a buffer sized by requestLayout's total. The answer size is taken
// from echoAnswer for that same frame, so the raw clients know how many bytes to read without
// parsing them. Every raw exchange resends the sequence number kFirstSeq.
Frames frames() {
    const Bytes data(kData.begin(), kData.end());
    Frames f{Bytes(frame::requestLayout(TPacketFormat::protocol_Type2, data.size()).total()), 0};
    frame::buildRequest(TPacketFormat::protocol_Type2, frame::kFirstSeq, kCommand, data, f.request);
    f.answerSize =
        test::echoAnswer(test::RequestFrame{frame::kFirstSeq, kCommand, data}).bytes.size();
    return f;
}

// Collects partial reads until size bytes arrive. Each read first waits up to 5000 ms in poll. A
// timeout, a poll error, end of file or a read error stops the process.
void readExactly(int fd, std::uint8_t* buffer, std::size_t size) {
    for (std::size_t got = 0; got < size;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) != 1) fail("no answer on the pseudo-terminal");
        const ssize_t n = ::read(fd, buffer + got, size - got);
        if (n <= 0) fail("the pseudo-terminal closed");
        got += static_cast<std::size_t>(n);
    }
}

// The answer must fit the 256-byte buffer. The timing leaves out building the frames and
// connecting, and the socket is closed only after the elapsed time has been taken.
double rawTcpRound(std::uint16_t port, int count) {
    const Frames f = frames();
    const int fd = bench::connectLoopback(port);
    std::uint8_t answer[256];
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        ::send(fd, f.request.data(), f.request.size(), MSG_NOSIGNAL);
        bench::receiveExactly(fd, answer, 0, f.answerSize);
    }
    const auto took = Clock::now() - start;
    ::close(fd);
    return perSecond(count, took);
}

// The raw client on the pseudo-terminal's port side, as the connector has it.
double rawPtyRound(const test::PtyPair& pty, int count) {
    const Frames f = frames();
    std::uint8_t answer[256];
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        // The request goes out on the slave side, where the connector also opens. The responder
        // answers on the master side, and the answer is read back from the slave.
        if (::write(pty.slave(), f.request.data(), f.request.size()) !=
            static_cast<ssize_t>(f.request.size()))
            fail("short write on the pseudo-terminal");
        readExactly(pty.slave(), answer, f.answerSize);
    }
    return perSecond(count, Clock::now() - start);
}

// The product path: the packet exchange over a connector, as a command runs it.
double exchangeRound(TConnector& connector, TCommunicationType type, int count) {
    // The rig is built before the connection opens. Only the rig.run calls are timed. A failed
    // command prints the rig's code and exits with status 1.
    test::TransportRig rig(connector, type);
    if (connector.openConnection() != 0) fail("exchange round: cannot connect");
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        if (!rig.run(kCommand, kData)) {
            std::fprintf(stderr, "exchange round: command failed with %d\n", rig.code());
            std::exit(1);
        }
    }
    const auto took = Clock::now() - start;
    connector.closeConnection();
    return perSecond(count, took);
}

// Prints the raw and exchange medians and every round's ratio. It then writes a table row
// comparing the median exchange rate with the median raw rate and checks the median ratio against
// kTarget.
void report(const char* line, const bench::Rounds& rounds) {
    std::printf("%s: raw %.0f exchanges/s, TPacketExchange %.0f exchanges/s (medians); rounds:",
                line, bench::median(rounds.raw), bench::median(rounds.exchange));
    for (const double r : rounds.ratios) std::printf(" %.2f", r);
    std::printf("\n");
    bench::printRow(std::string("exchange vs raw ping-pong, ") + line,
                    bench::text("%.0f cmd/s", bench::median(rounds.exchange)),
                    bench::text("%.0f cmd/s", bench::median(rounds.raw)),
                    bench::median(rounds.ratios), kTarget);
}

}  // namespace

int main(int argc, char** argv) {
    // The default is 5000. A non-numeric, zero or negative argument makes atoi give 0 or less, and
    // that is raised to 1.
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;
    std::printf("command %u with %zu data bytes, %d exchanges per path and round, %d rounds\n",
                kCommand, kData.size(), count, kRounds);
    {
        // The block scope destroys the listener, responder and connector before the
        // pseudo-terminal runs start. The responder answers each request with echoAnswer.
        test::LoopbackListener listener;
        test::FrameResponder registerSide(listener, test::echoAnswer);
        TTCPIPConnector connector;
        connector.setPort(listener.port());
        report("loopback TCP",
               bench::alternatingRounds(
                   kRounds, [&] { return rawTcpRound(listener.port(), count); },
                   [&] { return exchangeRound(connector, TCommunicationType::ct_TCPIP, count); }));
    }
    // Skipped where pseudo-terminals are unavailable. The connector opens the slave path, the same
    // side the raw client uses, while the responder serves the master.
    if (test::kHavePseudoTerminals) {
        test::PtyPair pty;
        test::FrameResponder registerSide(pty.master(), test::echoAnswer);
        TRS232Connector connector;
        connector.setPortName(pty.slavePath());
        report("pseudo-terminal",
               bench::alternatingRounds(
                   kRounds, [&] { return rawPtyRound(pty, count); },
                   [&] { return exchangeRound(connector, TCommunicationType::ct_RS232, count); }));
    }
    return 0;
}
