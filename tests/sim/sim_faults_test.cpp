/*
 * Checks fault injection on a running simulator reached over TCP, and the FaultPlan that chooses
 * the faults. A queued fault acts on the next exchange. The tests then read the register's cash-in
 * sum to see whether the command ran, and use the client's repeat to resend. The FaultPlan tests
 * cover reproducible seeded rates, queued faults taking priority, and parsing of rate text.
 */
#include "sim/sim_faults.h"

#include <gtest/gtest.h>

#include "sim/sim_simulator.h"
#include "sim_test_client.h"

namespace tessel::sim::test {
namespace {

// The client needs the port, known only after start().
class LinkedFaultsTest : public ::testing::Test {
protected:
    // sim_ is declared before client_, so it is built and started first, and emplace can then
    // connect to the real port.
    LinkedFaultsTest() : sim_(SimulatorOptions{}) {
        sim_.start();
        client_.emplace(TestClient::tcp(sim_.tcpPort()));
    }
    // cashInSum is in hundredths, so each 1.00 cash-in adds 100.
    std::int64_t cashIn() { return sim_.registerState().snapshot().cashInSum; }
    void queue(FaultKind kind, std::int64_t value = 0) { sim_.faults().queue(Fault{kind, value}); }
    TestClient& client() { return *client_; }

    Simulator sim_;
    std::optional<TestClient> client_;
};

// nak, deviceError and silence all act before the command runs, so the sum stays 0. The
// deviceError answer carries the code it was queued with.
TEST_F(LinkedFaultsTest, FaultsThatKeepTheCommandFromRunning) {
    queue(FaultKind::nak);
    EXPECT_EQ(client().exchange(70, "0\t1.00\t").kind, Answer::Kind::nak);
    queue(FaultKind::deviceError, -111004);
    EXPECT_EQ(client().exchange(70, "0\t1.00\t").code(), -111004);
    queue(FaultKind::silence);
    EXPECT_EQ(client().exchange(70, "0\t1.00\t").kind, Answer::Kind::timeout);
    EXPECT_EQ(cashIn(), 0);
    // The retry after a NAK or silence runs the command.
    EXPECT_EQ(client().repeat().code(), 0);
    EXPECT_EQ(cashIn(), 100);
}

// Here the command runs and only its answer is spoilt, by a bad checksum, a wrong sequence or a
// cut-off frame. The retry must answer without booking again.
TEST_F(LinkedFaultsTest, SpoiltAnswersAreRepairedByTheRetryWithoutBookingTwice) {
    queue(FaultKind::wrongChecksum);
    EXPECT_EQ(client().exchange(70, "0\t1.00\t").kind, Answer::Kind::badChecksum);
    EXPECT_EQ(client().repeat().code(), 0);

    const std::uint8_t seq = client().nextSeq();
    queue(FaultKind::wrongSequence);
    const Answer wrongSeq = client().exchange(70, "0\t1.00\t");
    ASSERT_EQ(wrongSeq.kind, Answer::Kind::answer);
    // The wrong-sequence answer carries one less than the number sent, and the repeat's answer
    // carries the right one.
    EXPECT_EQ(wrongSeq.seq, seq - 1);
    EXPECT_EQ(client().repeat().seq, seq);

    queue(FaultKind::dropAfter, 5);
    // dropAfter 5 cuts the answer after its first 5 bytes.
    EXPECT_EQ(client().exchange(70, "0\t1.00\t").received.size(), 5u);
    EXPECT_EQ(client().repeat().code(), 0);
    EXPECT_EQ(cashIn(), 300) << "three cash movements, each booked once";
}

// The refusal matches names regardless of case and covers reads as well as writes. KeyNDB_value is
// unaffected. Refusing with 0 lifts it, after which the write is stored.
TEST_F(LinkedFaultsTest, ARefusedParameterIsRefusedByNameUntilLifted) {
    sim_.faults().refuseParameter("KeyNDB_percentage", -100004);
    EXPECT_EQ(client().exchange(255, "keyndb_PERCENTAGE\t\t250\t").code(), -100004);
    EXPECT_EQ(client().exchange(255, "KeyNDB_percentage\t\t\t").code(), -100004);
    EXPECT_EQ(client().exchange(255, "KeyNDB_value\t\t250\t").code(), 0);
    sim_.faults().refuseParameter("KeyNDB_percentage", 0);
    EXPECT_EQ(client().exchange(255, "KeyNDB_percentage\t\t250\t").code(), 0);
    EXPECT_EQ(sim_.registerState().snapshot().parameters.at("KeyNDB_percentage").at(0), "250");
}

// A syn fault of 130 makes the client see two SYN bytes before the answer, and a delay of 100
// shows none. Both still end with code 0.
TEST_F(LinkedFaultsTest, DelaysAndSynAnswerInTheEnd) {
    queue(FaultKind::syn, 130);
    const Answer busy = client().exchange(74, "");
    EXPECT_EQ(busy.code(), 0);
    EXPECT_EQ(busy.syns, 2);
    queue(FaultKind::delay, 100);
    const Answer late = client().exchange(74, "");
    EXPECT_EQ(late.code(), 0);
    EXPECT_EQ(late.syns, 0);
}

// The link closes before the command runs, so nothing is booked; a new client on the same port is
// then served.
TEST_F(LinkedFaultsTest, DisconnectClosesTheLinkAndTheNextHostIsServed) {
    queue(FaultKind::disconnect);
    EXPECT_EQ(client().exchange(70, "0\t1.00\t").kind, Answer::Kind::closed);
    EXPECT_EQ(cashIn(), 0);
    client_.emplace(TestClient::tcp(sim_.tcpPort()));
    EXPECT_EQ(client().exchange(74, "").code(), 0);
}

// Two plans with equal rates and seed 42 must draw identical faults for 200 calls. With rates
// summing to 0.8, hits must fall strictly between 100 and 200.
TEST(FaultPlan, RatesAreSeededAndReproducible) {
    const FaultRates rates{0.2, 0.2, 0.1, 0.1, 0.1, 0.1};
    FaultPlan a(rates, 42);
    FaultPlan b(rates, 42);
    int hits = 0;
    for (int i = 0; i < 200; ++i) {
        const auto fa = a.next();
        const auto fb = b.next();
        ASSERT_EQ(fa.has_value(), fb.has_value());
        if (!fa) continue;
        ++hits;
        EXPECT_EQ(fa->kind, fb->kind);
        EXPECT_EQ(fa->value, fb->value);
    }
    EXPECT_GT(hits, 100);
    EXPECT_LT(hits, 200);
    // Empty rates never fire; a rate of 1 in the first slot yields nak on every call.
    FaultPlan never({}, 1);
    FaultPlan always({1, 0, 0, 0, 0, 0}, 1);
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(never.next());
        EXPECT_EQ(always.next()->kind, FaultKind::nak);
    }
}

// Queued faults are served first, in the order queued, before the rates decide again.
TEST(FaultPlan, QueuedFaultsComeFirstInOrder) {
    FaultPlan plan({1, 0, 0, 0, 0, 0}, 1);
    plan.queue({FaultKind::delay, 5});
    plan.queue({FaultKind::deviceError, -1});
    EXPECT_EQ(plan.next()->kind, FaultKind::delay);
    EXPECT_EQ(plan.next()->value, -1);
    EXPECT_EQ(plan.next()->kind, FaultKind::nak);
}

// Rates are name=value pairs split by commas. A missing '=', a value above 1 or below 0, text, an
// unknown name or a trailing comma each fail and fill error.
TEST(FaultPlan, ParsesRatesAndNamesWhatIsWrong) {
    std::string error;
    const auto rates = parseFaultRates("nak=0.1,disconnect=1,bcc=0", error);
    ASSERT_TRUE(rates);
    EXPECT_DOUBLE_EQ(rates->nak, 0.1);
    EXPECT_DOUBLE_EQ(rates->disconnect, 1);
    for (const char* bad : {"nak", "nak=2", "nak=-0.1", "nak=x", "flood=0.5", "nak=0.1,"}) {
        EXPECT_FALSE(parseFaultRates(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace tessel::sim::test
