/*
 * Drives the TCP/IP connector against a loopback listener in the same process, with the test
 * holding the register's end of each connection as a plain socket. Peer owns that end and closes
 * it when it goes out of scope. TcpOverLoopback aims a fresh connector at a fresh listener and
 * supplies, through ConnectorOwner, the error container the connector reports into (owner.errors),
 * so each TEST_F starts disconnected. The free tests cover defaults, refused and unknown targets,
 * and the name lookup limit of TTcpClient. TcpExchange adds a TransportRig so whole commands run
 * through the packet exchange against a scripted FrameResponder.
 */
#include "link/tcp_connector.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include <chrono>
#include <numeric>
#include <string>
#include <thread>

#include "errors/error_exception.h"
#include "platform/sockets.h"
#include "support/connector_owner.h"
#include "support/frame_responder.h"
#include "support/loopback_listener.h"
#include "support/scratch_folder.h"
#include "support/transport_rig.h"

namespace tessel {
namespace {

using namespace std::chrono_literals;
using test::ConnectorOwner;
using test::FrameResponder;
using test::LoopbackListener;
using test::readWholeFile;
using test::receiveSome;
using test::RequestFrame;
using test::ResponderReply;
using test::ScratchFolder;
using test::sendAll;

// The register's end of one connection.
class Peer {
public:
    // Takes over a descriptor from listener.accept. accept returns -1 when nothing connected in
    // time; that value is kept as is and never closed, and the callers' checks on fd() catch it.
    explicit Peer(int fd) : fFd(fd) {}
    // Closing on destruction makes the register's end go away when a test returns, even when an
    // assertion ends it early.
    ~Peer() { close(); }
    int fd() const { return fFd; }
    // Calling close twice is harmless: after the first close the descriptor is -1, so the
    // destructor does nothing after an explicit close().
    void close() {
        if (fFd >= 0) test::closeStream(fFd);
        fFd = -1;
    }

private:
    int fFd;
};

// Members are built in declaration order, so the listener has its port before the constructor body
// reads it. owner is built last and destroyed first, while the connector it wraps still exists.
class TcpOverLoopback : public ::testing::Test {
protected:
    TcpOverLoopback() {
        connector.setPort(listener.port());
        connector.setReadTimeout(100ms);  // a silent peer should not hold the suite up
    }

    // Opens the connector and takes the register's end of the connection.
    Peer connect() {
        // This is EXPECT and not ASSERT because gtest's ASSERT cannot be used in a function that
        // returns a value. On failure, accept still waits up to a second and gives a negative
        // descriptor.
        EXPECT_EQ(connector.openConnection(), 0);
        return Peer(listener.accept(1000ms));
    }

    LoopbackListener listener;
    TTCPIPConnector connector;
    ConnectorOwner owner{connector};
};

// Records a new connector's defaults. It then checks that Assign copies the address, the port and
// both exit-by-time settings, but gives the copy a sniffer of its own instead of sharing the
// pointer.
TEST(TcpConnector, ConstructionValuesAndAssign) {
    TTCPIPConnector c;
    EXPECT_EQ(c.Address(), "127.0.0.1");
    EXPECT_EQ(c.port(), 59000);
    EXPECT_FALSE(c.Active());
    EXPECT_TRUE(c.exitByTime());
    EXPECT_EQ(c.exitByTimeValue(), 3000u);
    EXPECT_EQ(c.readTimeout(), 1000ms);
    ASSERT_NE(c.Sniffer(), nullptr);

    c.setAddress("192.0.2.7");
    c.setPort(3999);
    c.setExitByTime(false);
    c.setExitByTimeValue(10);
    TTCPIPConnector copy;
    copy.Assign(c);
    EXPECT_EQ(copy.Address(), "192.0.2.7");
    EXPECT_EQ(copy.port(), 3999);
    EXPECT_FALSE(copy.exitByTime());
    EXPECT_EQ(copy.exitByTimeValue(), 10u);
    EXPECT_NE(copy.Sniffer(), c.Sniffer());
}

// A port that refuses connections gives -23001 with the message shown and leaves the connector
// inactive. The error detail names the target as address:port followed by the reason. While saving
// to file is on, that same text is written into the sniffer's log.
TEST(TcpConnector, ARefusedConnectionFailsToConnect) {
    TTCPIPConnector c;
    ConnectorOwner owner{c};
    ScratchFolder logs;
    c.Sniffer()->setLogFolder(logs.path());
    c.Sniffer()->setLogFileName("tcp");
    c.Sniffer()->setSaveToFile_isOn(true);
    c.setPort(test::refusedPort());
    EXPECT_EQ(c.openConnection(), -23001);
    EXPECT_FALSE(c.Active());
    EXPECT_EQ(owner.errors.LastErrorMessage(), "Client can not connect to the server.");
    const std::string target = "127.0.0.1:" + std::to_string(c.port());
    EXPECT_EQ(owner.errors.LastErrorDetail(), target + ": connection refused");
    // The log file is the configured base name plus .txt, joined to the folder path by plain
    // string concatenation.
    const std::string text = readWholeFile(logs.path() + "tcp.txt");
    EXPECT_NE(text.find(target + ": connection refused"), std::string::npos) << text;

    // In raise mode the same failure is reported by throwing ETesselError that carries the code,
    // instead of by the return value.
    owner.errors.setRaiseMode(true);
    try {
        c.openConnection();
        FAIL() << "no exception";
    } catch (const ETesselError& e) {
        EXPECT_EQ(e.code(), -23001);
    }
    // Closing a connector that never connected returns -1.
    EXPECT_EQ(c.closeConnection(), -1);
}

TEST(TcpConnector, AnUnknownHostFailsToConnect) {
    TTCPIPConnector c;
    ConnectorOwner owner{c};
    // The name service says the name is unknown, as it does for any .invalid
    // name; the machine's own resolver is not asked.
    // (The lookup runs on a helper thread that may outlive a wait: it owns its count.)
    const auto lookups = std::make_shared<std::atomic<int>>(0);
    // The injected lookup takes the resolver's place. Returning EAI_NONAME, the getaddrinfo code
    // for an unknown name, makes the opening fail with the connect-failure code.
    c.setNameLookup([lookups](const std::string&, const std::string&, TResolvedAddresses&) {
        ++*lookups;
        return EAI_NONAME;
    });
    c.setAddress("no-such-host.invalid");
    EXPECT_EQ(c.openConnection(), -23001);
    EXPECT_FALSE(c.Active());
    // The lookup ran exactly once, so the failure is not retried.
    EXPECT_EQ(*lookups, 1);
}

// Sends every byte value both ways, so no value may be altered on the way. It also checks that an
// active sniffer logs each direction as hex.
TEST_F(TcpOverLoopback, BytesTravelBothWaysAndReachTheActiveSniffer) {
    connector.Sniffer()->setActive(true);
    Peer peer = connect();
    ASSERT_GE(peer.fd(), 0);
    EXPECT_TRUE(connector.Active());

    Bytes all(256);
    // iota fills the 256 bytes with 0 through 255 in order.
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(connector.writeBuffer(all.data(), 256), 256u);
    EXPECT_EQ(owner.errors.LastErrorCode(), 0);
    EXPECT_EQ(receiveSome(peer.fd(), 256, 1000ms), all);

    sendAll(peer.fd(), all);
    Bytes got;
    std::uint8_t b = 0;
    std::uint32_t count = 0;
    // Each readByte that finds a byte within the read timeout returns true with count 1. The loop
    // ends at the first read that finds nothing, about 100 ms after the last byte.
    while (connector.readByte(b, count)) {
        EXPECT_EQ(count, 1u);
        got.push_back(b);
    }
    EXPECT_EQ(got, all);
    EXPECT_EQ(owner.errors.LastErrorCode(), -10);  // the read after the last byte

    const TSnifferValueRec& hex = connector.Sniffer()->values.cHEX;
    EXPECT_EQ(hex.toDeviceValue.substr(0, 9), "00 01 02 ");
    // Each byte is logged as two hex digits and a space, so 256 bytes give 768 characters. The
    // received bytes are logged the same way.
    EXPECT_EQ(hex.toDeviceValue.size(), 256u * 3);
    EXPECT_EQ(hex.fromDeviceValue, hex.toDeviceValue);
}

// A peer that sends nothing makes readByte fail after the 100 ms read timeout. The connection
// stays active, because silence is not a disconnect.
TEST_F(TcpOverLoopback, ASilentPeerFailsTheByteAfterTheReadTimeout) {
    Peer peer = connect();
    std::uint8_t b = 0;
    // count starts at 9 so the test can see readByte reset it to 0.
    std::uint32_t count = 9;
    EXPECT_FALSE(connector.readByte(b, count));
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(owner.errors.LastErrorCode(), -10);
    EXPECT_TRUE(connector.Active());

    owner.errors.setRaiseMode(true);
    // With raise mode on, the same timeout throws instead of returning false.
    EXPECT_THROW(connector.readByte(b, count), ETesselError);
}

// After the peer closes, the byte it sent is still delivered. Only then does the connector see end
// of stream, mark itself inactive, and refuse reads and writes without raising SIGPIPE. It can
// still connect again.
TEST_F(TcpOverLoopback, PeerCloseIsNoticedAndNothingCrashes) {
    Peer peer = connect();
    sendAll(peer.fd(), {0x42});
    peer.close();
    // Bytes sent before the close can still be read; then the link is gone.
    std::uint8_t b = 0;
    std::uint32_t count = 0;
    EXPECT_TRUE(connector.readByte(b, count));
    EXPECT_EQ(b, 0x42);
    // The second read meets end of stream. This is how the connector notices the close, and it
    // becomes inactive here.
    EXPECT_FALSE(connector.readByte(b, count));
    EXPECT_FALSE(connector.Active());

    EXPECT_FALSE(connector.readByte(b, count));
    // Once inactive, a read fails with -1, not the -10 a silent but live connection gives.
    EXPECT_EQ(owner.errors.LastErrorCode(), -1);
    const Bytes request(64, 0x30);
    for (int i = 0; i < 3; ++i) {  // a closed peer must never raise SIGPIPE
        // Every write to the closed connection reports 0 bytes written.
        EXPECT_EQ(connector.writeBuffer(request.data(), 64), 0u);
    }
    owner.errors.setRaiseMode(true);
    try {
        connector.writeBuffer(request.data(), 64);
        FAIL() << "no exception";
    } catch (const ETesselError& e) {
        // The exception text names the method and the reason.
        EXPECT_STREQ(e.what(), "TTCPIPConnector.writeBuffer: not connected");
    }
    owner.errors.setRaiseMode(false);
    // Closing an already inactive connector returns -1, yet the error code reads 0 afterwards.
    EXPECT_EQ(connector.closeConnection(), -1);
    EXPECT_EQ(owner.errors.LastErrorCode(), 0);

    // The connector connects again to the same listener.
    Peer again = connect();
    EXPECT_TRUE(connector.Active());
}

// The peer resets the connection instead of closing it normally. The first writes after a reset
// may still be accepted locally, so up to five are tried. The loop stops at the first write that
// returns 0, and by then the connector must be inactive.
TEST_F(TcpOverLoopback, WritingToAResetPeerFailsQuietly) {
    Peer peer = connect();
    // Close with a reset: the next sends meet EPIPE / ECONNRESET.
    test::resetOnClose(peer.fd());
    peer.close();
    const Bytes request(1024, 0x31);
    std::uint32_t written = 1024;
    for (int i = 0; i < 5 && written != 0; ++i) {
        written = connector.writeBuffer(request.data(), 1024);
    }
    EXPECT_EQ(written, 0u);
    EXPECT_FALSE(connector.Active());
}

// While connected, setPort and setAddress change nothing: the connector keeps the first listener's
// port and its numeric address. After closeConnection the same setPort takes effect, and the next
// opening reaches the second listener.
TEST_F(TcpOverLoopback, AddressAndPortChangeOnlyWhileDisconnected) {
    Peer first = connect();
    // A second listener on a port of its own, for the connector to move to.
    LoopbackListener second;
    connector.setPort(second.port());
    connector.setAddress("localhost");
    EXPECT_EQ(connector.port(), listener.port());
    EXPECT_EQ(connector.Address(), "127.0.0.1");

    EXPECT_EQ(connector.closeConnection(), 0);
    EXPECT_FALSE(connector.Active());
    connector.setPort(second.port());
    EXPECT_EQ(connector.port(), second.port());
    ASSERT_EQ(connector.openConnection(), 0);
    Peer onSecond(second.accept(1000ms));
    EXPECT_GE(onSecond.fd(), 0);
}

// A second openConnection on a live connection returns 0 without a new connect. The 100 ms accept
// that finds nothing shows this, and the original peer can still send.
TEST_F(TcpOverLoopback, OpeningWhileConnectedKeepsTheConnection) {
    Peer peer = connect();
    EXPECT_EQ(connector.openConnection(), 0);
    EXPECT_EQ(listener.accept(100ms), -1);  // no second connection
    sendAll(peer.fd(), {7});
    std::uint8_t b = 0;
    std::uint32_t count = 0;
    EXPECT_TRUE(connector.readByte(b, count));
}

// clearIOBuffers throws away received bytes, but not bytes written and not yet read by the peer.
TEST_F(TcpOverLoopback, ClearingDrainsInputOnly) {
    Peer peer = connect();
    sendAll(peer.fd(), {1, 2, 3});
    // check_Readable first makes sure the three bytes have arrived, so the clear has something to
    // discard.
    ASSERT_TRUE(connector.check_Readable());
    EXPECT_EQ(connector.clearIOBuffers(), 0);
    std::uint8_t b = 0;
    std::uint32_t count = 0;
    EXPECT_FALSE(connector.readByte(b, count));
    // Input that came in after a connection check is cleared as well.
    ASSERT_TRUE(connector.Active());
    sendAll(peer.fd(), {4, 5});
    // The sleep gives 4 and 5 time to reach the connector's socket with no readability check
    // before the clear.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(connector.clearIOBuffers(), 0);
    EXPECT_FALSE(connector.readByte(b, count));
    // What was written before still reaches the peer.
    const Bytes request{0x01, 0x30};
    ASSERT_EQ(connector.writeBuffer(request.data(), 2), 2u);
    EXPECT_EQ(connector.clearIOBuffers(), 0);
    EXPECT_EQ(receiveSome(peer.fd(), 2, 1000ms), request);
}

TEST_F(TcpOverLoopback, BufferReadsAndSingleByteHelpers) {
    Peer peer = connect();
    sendAll(peer.fd(), {10, 20, 30, 40, 50});
    std::uint8_t buffer[3] = {};
    ASSERT_TRUE(connector.check_Readable());
    // readBuffer reads exactly the three requested bytes, 10, 20 and 30.
    EXPECT_EQ(connector.readBuffer(buffer, 3), 3u);
    EXPECT_EQ(buffer[2], 30);
    EXPECT_EQ(owner.errors.LastErrorCode(), 0);
    // readBuffer empties the input afterwards: 40 and 50 are gone.
    EXPECT_EQ(connector.readByte(), 0);
    // The readByte without arguments reports failure only through the error code, because a real
    // byte could also be 0.
    EXPECT_EQ(owner.errors.LastErrorCode(), -10);
    EXPECT_FALSE(connector.check_Readable());

    // writeByte returns true once the single byte is sent.
    EXPECT_TRUE(connector.writeByte(0x7E));
    EXPECT_EQ(receiveSome(peer.fd(), 1, 1000ms), Bytes{0x7E});
}

// The after-connect hook plays the identification. Its first call succeeds, so connect() opens
// normally. Its second call comes from opening again on the live connection; it fails and leaves
// -6. The connector then returns -3, with the failed read's message in parentheses in the detail.
TEST_F(TcpOverLoopback, IdentificationAfterConnectFollowsThePause) {
    int calls = 0;
    connector.setAfterConnect([&] {
        ++calls;
        if (calls == 1) return true;
        owner.errors.setLastErrorCode(-6);  // what the failed read leaves
        return false;
    });
    Peer peer = connect();
    EXPECT_EQ(calls, 1);
    // Opening again repeats only the identification read, whose failure is -3.
    EXPECT_EQ(connector.openConnection(), -3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(owner.errors.LastErrorMessage(), "Open error");
    EXPECT_EQ(owner.errors.LastErrorDetail(), "127.0.0.1:" + std::to_string(listener.port()) +
                                                  ": no identification (Timeout expired.)");
}

// A failed identification on a fresh connection returns -3 and closes the socket. Accepting after
// openConnection has returned still works, because the connection is already waiting in the
// listener's backlog.
TEST_F(TcpOverLoopback, AFailedIdentificationClosesTheConnection) {
    connector.setAfterConnect([] { return false; });
    EXPECT_EQ(connector.openConnection(), -3);
    EXPECT_FALSE(connector.Active());
    // The register's end sees the connection closed.
    Peer peer(listener.accept(1000ms));
    ASSERT_GE(peer.fd(), 0);
    ASSERT_TRUE(test::waitReadable(peer.fd(), 2000ms));
    std::uint8_t b = 0;
    // Reading zero bytes means end of stream: the connector closed its end instead of leaving it
    // open.
    EXPECT_EQ(test::readSome(peer.fd(), &b, 1), 0);
}

// A hook that gives the wait up (a Cancel button) ends the opening at once,
// whether the connect itself never completes or the register's pause runs.
TEST_F(TcpOverLoopback, AWaitTheHookGivesUpFailsTheOpeningAsCancelled) {
    // Runs the same check twice. The first time the listener's backlog is full, so the connect
    // never completes; a probe that must time out with ETIMEDOUT proves this. The second time the
    // listener is normal, and the wait being given up is the pause after the connect.
    for (const bool connectHangs : {true, false}) {
        SCOPED_TRACE(connectHangs ? "connect never completes" : "the pause after connect");
        LoopbackListener target;
        if (connectHangs) {
            target.fillBacklog();
            TTcpClient probe;
            std::string reason;
            ASSERT_EQ(probe.connect("127.0.0.1", target.port(), 300ms, reason), ETIMEDOUT);
        }
        TTCPIPConnector c;
        ConnectorOwner cOwner{c};
        c.setPort(target.port());
        bool identified = false;
        // identified stays false when the hook gives up before the identification call.
        c.setAfterConnect([&] { return identified = true; });
        int turns = 0;
        // The hook answers true twice and false on its third call. So exactly three calls are
        // expected, and the opening fails with the connect-failure code and an operation canceled
        // detail.
        c.setWaitHook([&] { return ++turns < 3; });
        EXPECT_EQ(c.openConnection(), -23001);
        EXPECT_EQ(turns, 3);
        EXPECT_FALSE(c.Active());
        EXPECT_FALSE(identified);
        EXPECT_EQ(cOwner.errors.LastErrorDetail(),
                  "127.0.0.1:" + std::to_string(target.port()) + ": operation canceled");
    }
}

// localhost goes through the connector's own name lookup and must reach the loopback listener. On
// failure, the error detail is printed.
TEST(TcpConnector, AHostNameIsLookedUpAndConnected) {
    LoopbackListener listener;
    TTCPIPConnector c;
    ConnectorOwner owner{c};
    c.setAddress("localhost");
    c.setPort(listener.port());
    ASSERT_EQ(c.openConnection(), 0) << owner.errors.LastErrorDetail();
    Peer peer(listener.accept(1000ms));
    EXPECT_GE(peer.fd(), 0);
    EXPECT_TRUE(c.Active());
}

// TTcpClient::connect counts the name lookup against its 300 ms limit. It returns while the lookup
// still sleeps its 2 s, and the 1500 ms bound checks that it did not wait for it.
TEST(TcpClient, TheNameLookupCountsAgainstTheConnectLimit) {
    LoopbackListener listener;
    std::atomic<int> lookups{0};
    std::atomic<bool> lookupDone{false};
    TTcpClient client;
    // A lookup that hangs, as one waiting for an unreachable name server does.
    client.setNameLookup([&](const std::string&, const std::string&, TResolvedAddresses&) {
        ++lookups;
        std::this_thread::sleep_for(2s);
        lookupDone = true;
        return EAI_AGAIN;
    });
    std::string reason;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NE(client.connect("localhost", listener.port(), 300ms, reason), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
    EXPECT_EQ(reason, "localhost: no answer from the name lookup in time");
    EXPECT_EQ(lookups, 1);

    // A numeric address needs no lookup at all.
    EXPECT_EQ(client.connect("127.0.0.1", listener.port(), 300ms, reason), 0);
    // The count is still one: the numeric address did not call the lookup.
    EXPECT_EQ(lookups, 1);
    // The abandoned lookup finishes on its own.
    while (!lookupDone) std::this_thread::sleep_for(10ms);
}

// Without an error container, every operation fails with -1, false or 0 bytes written. Once a
// container is set, openConnection still fails with -1 and records -33016 in it.
TEST(TcpConnector, MissingSiblingsFailTheChecks) {
    TTCPIPConnector c;
    std::uint8_t b = 0;
    std::uint32_t count = 0;
    EXPECT_EQ(c.openConnection(), -1);
    EXPECT_EQ(c.clearIOBuffers(), -1);
    EXPECT_FALSE(c.readByte(b, count));
    EXPECT_EQ(c.writeBuffer(&b, 1), 0u);
    EXPECT_EQ(c.closeConnection(), -1);
    TErrContainer errors;
    c.setErrContainer(&errors);
    EXPECT_EQ(c.openConnection(), -1);
    EXPECT_EQ(errors.LastErrorCode(), -33016);
}

// Each test starts a FrameResponder on the listener and opens the connection itself. Commands then
// run through the rig's packet exchange over this connector.
class TcpExchange : public ::testing::Test {
protected:
    TcpExchange() { connector.setPort(listener.port()); }

    LoopbackListener listener;
    TTCPIPConnector connector;
    test::TransportRig rig{connector, TCommunicationType::ct_TCPIP};
};

// The responder sends part of an answer and hangs up. The exchange must stop with -33046 well
// inside five seconds despite the 30 s limit. It must log that code once and -10 never, and send
// no further attempt although three repeats are allowed.
TEST_F(TcpExchange, ARegisterThatHangsUpMidAnswerEndsTheCommandAtOnce) {
    FrameResponder registerSide(listener, [](const RequestFrame& r) {
        ResponderReply reply = test::echoAnswer(r);
        // Nine bytes leave the frame unfinished, so the exchange is still reading when the close
        // arrives.
        reply.bytes.resize(9);
        reply.hangUp = true;
        return reply;
    });
    connector.setExitByTimeValue(30000);  // the application's TCP/IP limit
    rig.exchange.setRepeatCount(3);
    ScratchFolder errorLog;
    rig.owner.errors.Folders().setLog(errorLog.path());
    rig.owner.errors.LogFile().setLogErrors(true);
    ASSERT_EQ(connector.openConnection(), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(rig.run(74, ""));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(rig.code(), -33046);
    EXPECT_EQ(rig.owner.errors.LastErrorDetail(),
              "127.0.0.1:" + std::to_string(listener.port()) + ": the connection was closed");
    EXPECT_LT(took, 5s) << "the old loop spun for the whole 30 s";
    EXPECT_FALSE(connector.Active());
    const std::string lines =
        readWholeFile(errorLog.path() + rig.owner.errors.LogFile().FileName());
    EXPECT_EQ(test::countOf(lines, "[ErrorCode:-33046]"), 1u) << lines;
    EXPECT_EQ(test::countOf(lines, "[ErrorCode:-10]"), 0u) << lines;
    // The attempts left could only meet a closed connection.
    EXPECT_EQ(registerSide.requests().size(), 1u);
}

// The whole answer arrives before the close, so the first command succeeds. The next command fails
// with -3 because the connector is inactive. With open-per-command mode on, the exchange connects
// again and the responder serves it.
TEST_F(TcpExchange, ARegisterThatHangsUpFailsTheNextCommand) {
    FrameResponder registerSide(listener, [](const RequestFrame& r) {
        ResponderReply reply = test::echoAnswer(r);
        reply.hangUp = true;
        return reply;
    });
    ASSERT_EQ(connector.openConnection(), 0);
    ASSERT_TRUE(rig.run(74, ""));
    // The answer came, then the register closed the connection; the close
    // itself may trail the answer by a moment.
    const auto until = std::chrono::steady_clock::now() + 2s;
    // Waits up to two seconds for the connector to notice the close, so the next command starts
    // from an inactive connector.
    while (connector.Active() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_FALSE(rig.run(74, ""));
    EXPECT_EQ(rig.code(), -3);
    EXPECT_FALSE(connector.Active());

    // Opening per command connects again.
    rig.exchange.setOcoecModeOn(true);
    EXPECT_TRUE(rig.run(74, ""));
    EXPECT_EQ(rig.code(), 0);
    // Two requests, because the failed command never reached the register.
    EXPECT_EQ(registerSide.requests().size(), 2u);
}

}  // namespace
}  // namespace tessel
