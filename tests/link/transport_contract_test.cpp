// What the exchange must do over either real line: the serial connector on
// a pseudo-terminal and the TCP/IP connector on a loopback port, each with a
// scripted register at the other end.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <type_traits>

#include "link/serial_connector.h"
#include "link/tcp_connector.h"
#include "support/frame_responder.h"
#include "support/loopback_listener.h"
#include "support/pty_pair.h"
#include "support/transport_rig.h"

namespace tessel {
namespace {

using test::FrameResponder;
using test::RequestFrame;
using test::ResponderReply;
using test::ResponderScript;

struct OverPty {
    static constexpr TCommunicationType kType = TCommunicationType::ct_RS232;
    OverPty() {
        connector.setPortName(pty.slavePath());
        // A silent line gives up within a second.
        connector.init_TimeoutValues(100, 0, 150, 3000, 3000);
    }
    std::unique_ptr<FrameResponder> answerWith(ResponderScript script) {
        return std::make_unique<FrameResponder>(pty.master(), std::move(script));
    }
    test::PtyPair pty;
    TRS232Connector connector;
};

struct OverLoopback {
    static constexpr TCommunicationType kType = TCommunicationType::ct_TCPIP;
    // The default time-outs: a silent register is given up after about three seconds.
    OverLoopback() { connector.setPort(listener.port()); }
    std::unique_ptr<FrameResponder> answerWith(ResponderScript script) {
        return std::make_unique<FrameResponder>(listener, std::move(script));
    }
    test::LoopbackListener listener;
    TTCPIPConnector connector;
};

template <class Line>
class TransportContract : public ::testing::Test {
protected:
    Line line;
    test::TransportRig rig{line.connector, Line::kType};
};

using Lines =
    std::conditional_t<test::kHavePseudoTerminals, ::testing::Types<OverPty, OverLoopback>,
                       ::testing::Types<OverLoopback>>;
TYPED_TEST_SUITE(TransportContract, Lines);

TYPED_TEST(TransportContract, CommandsRunOverTheLine) {
    const auto registerSide = this->line.answerWith(test::echoAnswer);
    ASSERT_EQ(this->line.connector.openConnection(), 0);
    ASSERT_TRUE(this->rig.run(107, "R\t1\t"));
    EXPECT_EQ(this->rig.code(), 0);
    EXPECT_EQ(this->rig.output(), "0\tR\t1\t");
    ASSERT_TRUE(this->rig.run(90, "#\t"));
    EXPECT_EQ(this->rig.output(), "0\t#\t");

    const auto requests = registerSide->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].seq, 0x20);
    EXPECT_EQ(requests[0].command, 107);
    EXPECT_EQ(requests[0].data, (Bytes{'R', '\t', '1', '\t'}));
    EXPECT_EQ(requests[1].seq, 0x21);
    EXPECT_EQ(requests[1].command, 90);
}

TYPED_TEST(TransportContract, ASilentRegisterEndsTheCommandWithTimeout) {
    const auto registerSide =
        this->line.answerWith([](const RequestFrame&) { return ResponderReply{}; });
    ASSERT_EQ(this->line.connector.openConnection(), 0);
    EXPECT_FALSE(this->rig.run(74, ""));
    EXPECT_EQ(this->rig.code(), -6);
    EXPECT_EQ(this->rig.output(), "");
    EXPECT_EQ(registerSide->requests().size(), 1u);
    EXPECT_TRUE(this->line.connector.Active());
}

TYPED_TEST(TransportContract, AnAnswerTricklingInIsReadWholeOnThePerByteDeadline) {
    // One byte every 15 ms: the answer takes far longer than the deadline of
    // 300 ms, which counts for each byte and not for the whole answer.
    const std::string text(40, 'x');
    const auto registerSide = this->line.answerWith([&](const RequestFrame& request) {
        ResponderReply reply = test::answerFrame(request, Bytes(text.begin(), text.end()));
        if (request.command == 107) reply.pace = std::chrono::milliseconds(15);
        return reply;
    });
    this->line.connector.setExitByTimeValue(300);
    ASSERT_EQ(this->line.connector.openConnection(), 0);
    ASSERT_TRUE(this->rig.run(107, "R\t1\t"));
    EXPECT_EQ(this->rig.code(), 0);
    EXPECT_EQ(this->rig.output(), text);
    // Nothing of it is left to spoil the next answer.
    ASSERT_TRUE(this->rig.run(90, "#\t"));
    EXPECT_EQ(this->rig.output(), text);
}

TYPED_TEST(TransportContract, BytesThatStopMidAnswerEndTheCommandWithTimeout) {
    const auto registerSide = this->line.answerWith([](const RequestFrame& request) {
        ResponderReply reply = test::answerFrame(request, Bytes(30, 'y'));
        reply.bytes.resize(reply.bytes.size() / 2);
        return reply;
    });
    this->line.connector.setExitByTimeValue(300);
    ASSERT_EQ(this->line.connector.openConnection(), 0);
    EXPECT_FALSE(this->rig.run(107, "R\t1\t"));
    EXPECT_EQ(this->rig.code(), -6);
    EXPECT_EQ(this->rig.output(), "");
}

}  // namespace
}  // namespace tessel
