/*
 * Drives the simulator's wire side end to end as a host would, through TestClient over loopback
 * TCP and, where available, a pseudo-terminal. Each test builds its own Simulator from loopback()
 * options, adjusted per test, and calls start() before any client connects. The tests check
 * framing against a reference answer, SEQ and command echo in both packet formats, NAK for broken
 * or cut frames, and replay of cached answers on retry. They also check SYN sent while the
 * register is busy, one host served at a time with silent hosts dropped, pacing at the serial line
 * rate, and one register shared by both links.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "link/frame.h"
#include "sim/sim_simulator.h"
#include "sim/sim_tcp.h"
#include "sim/sim_wire.h"
#include "sim_test_client.h"
#include "support/pty_pair.h"

namespace tessel::sim::test {
using namespace std::chrono_literals;
namespace {

// Default simulator options with only the packet format set; the default protocol_Type2 matches
// TestClient's default, so clients built without a format agree with it.
SimulatorOptions loopback(TPacketFormat format = TPacketFormat::protocol_Type2) {
    SimulatorOptions options;
    options.format = format;
    return options;
}

// The match covers every byte read, SYN included, so it also shows that no SYN comes before an
// answer that is ready at once.
TEST(SimWire, AnswersTheReferenceStatusFrame) {
    Simulator sim(loopback());
    sim.start();
    TestClient client = TestClient::tcp(sim.tcpPort());
    // The request is built with SEQ 0x20 and sent raw, so the client's own SEQ counter is not
    // advanced.
    client.send(client.request(0x20, 74, ""));
    const Answer a = client.readAnswer();
    EXPECT_EQ(a.received, (Bytes{0x01, 0x30, 0x30, 0x33, 0x35, 0x20, 0x30, 0x30, 0x34,
                                 0x3A, 0x30, 0x09, 0x04, 0x80, 0x80, 0x80, 0x80, 0x80,
                                 0x80, 0x80, 0x80, 0x05, 0x30, 0x35, 0x3F, 0x38, 0x03}));
}

TEST(SimWire, EchoesSeqAndCommandInBothVariants) {
    // Each format gets a fresh simulator and a client in the same format, so the two runs share no
    // state.
    for (TPacketFormat format : {TPacketFormat::protocol_Type2, TPacketFormat::protocol_Type1}) {
        Simulator sim(loopback(format));
        sim.start();
        TestClient client = TestClient::tcp(sim.tcpPort(), format);
        for (int i = 0; i < 3; ++i) {
            const std::uint8_t seq = client.nextSeq();
            const Answer a = client.exchange(74, "");
            ASSERT_EQ(a.kind, Answer::Kind::answer);
            EXPECT_EQ(a.seq, seq);
            EXPECT_EQ(a.command, 74);
            // The expected status length comes from the codec for the given format, so it differs
            // between the two variants.
            EXPECT_EQ(a.status.size(), frame::statusByteCount(format));
        }
        const Answer id = client.exchange(90, "#");
        ASSERT_EQ(id.kind, Answer::Kind::answer);
        // Only protocol_Type1's text is checked; rfind with position 0 tests that the text starts
        // with the prefix.
        if (format == TPacketFormat::protocol_Type1) {
            EXPECT_EQ(id.text().rfind("ECR,RS,TK-81 R,", 0), 0u) << id.text();
        }
    }
}

TEST(SimWire, BrokenRequestsGetNakAndTheLinkGoesOn) {
    Simulator sim(loopback());
    sim.start();
    TestClient client = TestClient::tcp(sim.tcpPort());
    Bytes bad = client.request(0x20, 74, "");
    bad[bad.size() - 2] ^= 0x01;  // checksum
    client.send(bad);
    EXPECT_EQ(client.readAnswer().kind, Answer::Kind::nak);
    Bytes shortLength = client.request(0x21, 90, "#\t");
    // Byte 4 is lowered by one while the rest of the frame stays as built, and this frame too must
    // be refused with a NAK.
    shortLength[4] = static_cast<std::uint8_t>(shortLength[4] - 1);
    client.send(shortLength);
    EXPECT_EQ(client.readAnswer().kind, Answer::Kind::nak);
    // A frame that stops half-way is a wrong length too.
    const Bytes whole = client.request(0x22, 74, "");
    // Only the first six bytes go out; a per-byte wait of three frame gaps leaves the simulator
    // time to give up on the rest and send its NAK before the read times out.
    client.send(ByteView(whole).first(6));
    EXPECT_EQ(client.readAnswer(WireEngine::kFrameGapMs * 3).kind, Answer::Kind::nak);
    // The raw requests used SEQ 0x20 to 0x22 without moving the client's counter, so this exchange
    // goes out with 0x20; code 0 shows the three refusals left the link usable.
    EXPECT_EQ(client.exchange(74, "").code(), 0);
}

TEST(SimWire, RetriedRequestIsAnsweredFromTheCacheNotBookedTwice) {
    Simulator sim(loopback());
    sim.start();
    TestClient client = TestClient::tcp(sim.tcpPort());
    const Answer first = client.exchange(70, "0\t10.00\t");
    ASSERT_EQ(first.code(), 0);
    // repeat() resends the stored bytes, SEQ included, so the simulator sees a host retry.
    const Answer again = client.repeat();
    EXPECT_EQ(again.received, first.received);
    // 10.00 is counted as 1000, so the sum is kept in hundredths; a second booking would have made
    // it 2000.
    EXPECT_EQ(sim.registerState().snapshot().cashInSum, 1000);
    // The same amount with the next SEQ is a new cash movement.
    EXPECT_EQ(client.exchange(70, "0\t10.00\t").fields().at(2), "20.00");
}

TEST(SimWire, SendsSynEverySixtyMillisecondsWhileBusy) {
    SimulatorOptions options = loopback();
    // Holding the answer 200 ms with one SYN every 60 ms gives exactly three SYN before it.
    options.busyMs = 200;
    Simulator sim(options);
    sim.start();
    TestClient client = TestClient::tcp(sim.tcpPort());
    const Answer a = client.exchange(74, "");
    EXPECT_EQ(a.kind, Answer::Kind::answer);
    EXPECT_EQ(a.syns, 3) << "at 60, 120 and 180 ms";
}

TEST(SimWire, AChangeBeingStoredKeepsTheHostWaitingWithSyn) {
    // A disk that takes 400 ms to store the change.
    const auto storedAt = std::chrono::steady_clock::now() + 400ms;
    bool answeredEarly = false;
    // The engine and TCP server are built by hand here, not through Simulator, so that awaitStored
    // can stand in for the disk.
    WireOptions options;
    // Each call sleeps until the store time or its own limit, whichever comes first, and returns
    // true only once 400 ms have passed since the test began.
    options.awaitStored = [&](std::chrono::milliseconds limit) {
        std::this_thread::sleep_until(std::min(storedAt, std::chrono::steady_clock::now() + limit));
        return std::chrono::steady_clock::now() >= storedAt;
    };
    SimRegister reg({}, SimRegister::factoryState(kDefaultModel, hostLocalNow()));
    FaultPlan faults;
    WireEngine engine(reg, faults, options);
    StopSignal stop;
    TcpServer server(engine, stop, -1);
    server.listen("127.0.0.1", 0);
    // run() serves on its own thread until stop is triggered, while the client talks to it from
    // this one.
    std::thread serving([&] { server.run(); });
    {
        TestClient client = TestClient::tcp(server.port());
        const Answer a = client.exchange(70, "0\t10.00\t");
        // Taken right after the answer arrives; false means the answer waited for the store.
        answeredEarly = std::chrono::steady_clock::now() < storedAt;
        EXPECT_EQ(a.code(), 0);
        // 400 ms of waiting at one SYN each 60 ms makes six; the check asks for at least five.
        EXPECT_GE(a.syns, 5) << "one every 60 ms, none left out";
    }
    // The client's block has ended, closing its connection, before the server is told to stop and
    // then joined.
    stop.trigger();
    serving.join();
    EXPECT_FALSE(answeredEarly);
}

TEST(SimWire, ServesOneHostAtATime) {
    Simulator sim(loopback());
    sim.start();
    TestClient first = TestClient::tcp(sim.tcpPort());
    ASSERT_EQ(first.exchange(74, "").code(), 0);
    TestClient second = TestClient::tcp(sim.tcpPort());
    // While the first connection is held the second gets no answer: either the send fails or the
    // read sees the close.
    EXPECT_EQ(second.exchange(74, "").kind, Answer::Kind::closed);
    EXPECT_EQ(first.exchange(74, "").code(), 0);
}

TEST(SimWire, SilentHostIsDroppedSoTheNextOneIsServed) {
    SimulatorOptions options = loopback();
    options.clientIdleMs = 300;
    Simulator sim(options);
    sim.start();
    TestClient stuck = TestClient::tcp(sim.tcpPort());
    ASSERT_TRUE(stuck.send(Bytes{0x01}));  // half a frame, then nothing
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    Answer answer;
    // A new client tries every 20 ms until one is answered or 20 s have passed, so the test does
    // not depend on exactly when the 300 ms idle limit lets the stuck host go.
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        TestClient next = TestClient::tcp(sim.tcpPort());
        answer = next.exchange(74, "");
    } while (answer.kind == Answer::Kind::closed && std::chrono::steady_clock::now() < giveUp);
    EXPECT_EQ(answer.code(), 0) << "served once the silent host was let go";
    // The stuck host's connection must have been closed by the simulator, not merely left
    // unanswered.
    EXPECT_EQ(stuck.readAnswer(5000).kind, Answer::Kind::closed);
}

TEST(SimWire, HostThatKeepsTalkingIsKept) {
    SimulatorOptions options = loopback();
    options.clientIdleMs = 800;
    Simulator sim(options);
    sim.start();
    TestClient client = TestClient::tcp(sim.tcpPort());
    // Twice the idle time in all, never silent for long.
    for (int i = 0; i < 16; ++i) {
        ASSERT_EQ(client.exchange(74, "").code(), 0) << "exchange " << i;
        // Pauses of 100 ms stay far under the 800 ms idle limit, so the host is kept only as long
        // as each exchange counts as activity.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

TEST(SimWire, NextHostIsServedAfterTheFirstLeaves) {
    Simulator sim(loopback());
    sim.start();
    {
        TestClient first = TestClient::tcp(sim.tcpPort());
        ASSERT_EQ(first.exchange(74, "").code(), 0);
        ASSERT_EQ(first.exchange(70, "0\t1.00\t").code(), 0);
    }
    // A new host starts over at SEQ 0x20 with the status request.
    TestClient second = TestClient::tcp(sim.tcpPort());
    ASSERT_EQ(second.exchange(74, "").code(), 0);
    // Field 2 is the running sum: the first host's 1.00 plus this 1.00 give 2.00, so the
    // register's totals outlive the connection.
    EXPECT_EQ(second.exchange(70, "0\t1.00\t").fields().at(2), "2.00");
}

TEST(SimWire, RetryOverANewConnectionIsNotBookedTwice) {
    Simulator sim(loopback());
    sim.start();
    Bytes request;
    {
        TestClient first = TestClient::tcp(sim.tcpPort());
        // The fault is queued before the request goes out so that it applies to this exchange; the
        // client then sees no byte within 200 ms.
        sim.faults().queue({FaultKind::dropAfter, 3});
        request = first.request(0x20, 70, "0\t1.00\t");
        first.send(request);
        EXPECT_EQ(first.readAnswer(200).kind, Answer::Kind::timeout);
    }
    TestClient second = TestClient::tcp(sim.tcpPort());
    // The same bytes, SEQ included, go out on a fresh connection as a host's retry; field 2 of
    // 1.00 and a cash sum of 100 show the amount was booked once.
    second.send(request);
    EXPECT_EQ(second.readAnswer().fields().at(2), "1.00");
    EXPECT_EQ(sim.registerState().snapshot().cashInSum, 100);
}

TEST(SimWire, SerialTimingCarriesRequestsAndAnswersNoFasterThanTheLine) {
    SimulatorOptions options = loopback();
    options.baud = 9600;  // 960 bytes a second, handed over in slices of 9
    Simulator sim(options);
    sim.start();
    TestClient client = TestClient::tcp(sim.tcpPort());
    const auto bytesTime = [](std::size_t count) {
        // For 27 bytes this gives 27 × 1000000 / 960 = 28125 µs; integer division rounds down,
        // which keeps the bound at or below the real line time.
        return std::chrono::microseconds(count * 1'000'000 / 960);
    };
    // Short requests with long answers, and a long request with a short one.
    struct Sent {
        std::uint16_t command;
        std::string text;
    };
    const Sent sent[] = {{90, "#\t"}, {90, "#\t"}, {255, std::string(300, 'N') + "\t\t\t"}};
    const auto start = std::chrono::steady_clock::now();
    std::chrono::microseconds onTheWire{0};
    for (const Sent& s : sent) {
        // The request is built only to learn its length, with the SEQ that exchange is about to
        // use, so it matches the bytes actually sent.
        const std::size_t request = client.request(client.nextSeq(), s.command, s.text).size();
        const Answer answer = client.exchange(s.command, s.text);
        ASSERT_EQ(answer.kind, Answer::Kind::answer);
        onTheWire += bytesTime(request) + bytesTime(answer.received.size());
    }
    const auto took = std::chrono::steady_clock::now() - start;
    // A request is taken once it has crossed the line, and its answer
    // crosses it after: no exchange can end sooner than both directions'
    // bytes take.
    EXPECT_GE(took, onTheWire);
}

TEST(SimWire, PseudoTerminalLinkWithSymlinkBesideTcp) {
    if (!tessel::test::kHavePseudoTerminals) GTEST_SKIP() << "no pseudo-terminals here";
    // The symlink to the pseudo-terminal is placed in the test temp folder.
    const std::string link = ::testing::TempDir() + "tessel-sim-pty-link";
    SimulatorOptions options = loopback();
    options.pty = true;
    options.ptyLink = link;
    Simulator sim(options);
    sim.start();
    ASSERT_FALSE(sim.ptyPath().empty());
    // The serial client opens the symlink rather than ptyPath(), so the link itself is exercised.
    TestClient serial = TestClient::terminal(link);
    TestClient tcp = TestClient::tcp(sim.tcpPort());
    ASSERT_EQ(serial.exchange(70, "0\t3.00\t").code(), 0);
    // 3.00 from the terminal plus 3.00 from TCP make 6.00 in field 2.
    EXPECT_EQ(tcp.exchange(70, "0\t3.00\t").fields().at(2), "6.00")
        << "one register behind both links";
    sim.stop();
    // symlink_status looks at the link itself, so a link left dangling after stop would still
    // count as existing.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

}  // namespace
}  // namespace tessel::sim::test
