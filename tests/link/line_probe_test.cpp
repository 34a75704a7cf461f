/*
 * Tests probeIdentification, which sends one identification request (command 90) in the variant
 * asked for and sorts what comes back into silence, a NAK, noise, a closed line or a matching
 * answer. For an answer it also reports the variant in which it arrived. A scripted line plays the
 * far end. The answers are built with the frame codec, so each case differs from a valid reply in
 * one way only.
 */
#include "link/line_probe.h"

#include <gtest/gtest.h>

#include <deque>

#include "link/commands.h"
#include "link/frame.h"

namespace tessel {
namespace {

using std::chrono::milliseconds;

// A line whose far end replies with fixed bytes to the first request, then
// stays silent; it keeps what it was sent.
class ScriptedLine : public TProbeLine {
public:
    // closes chooses what receiveByte reports once the reply is used up: a closed line instead of
    // a timeout.
    explicit ScriptedLine(Bytes reply, bool closes = false) : fReply(reply), fCloses(closes) {}

    // Every send stores the request in sent and reloads the full reply, so a second request would
    // get the same bytes again. The far end never looks at what it was sent.
    bool send(ByteView bytes) override {
        sent.assign(bytes.begin(), bytes.end());
        fPending.assign(fReply.begin(), fReply.end());
        return true;
    }
    // The wait argument is ignored and an empty queue answers at once, which keeps the silent
    // cases fast.
    Receive receiveByte(std::uint8_t& byte, milliseconds) override {
        if (fPending.empty()) return fCloses ? Receive::closed : Receive::timeout;
        byte = fPending.front();
        fPending.pop_front();
        return Receive::byte;
    }

    Bytes sent;

private:
    Bytes fReply;
    bool fCloses;
    std::deque<std::uint8_t> fPending;
};

// Eight status bytes serve both variants. identification passes only statusByteCount(format) of
// them, which is six for Type1 according to the status-block test.
const std::uint8_t kStatus[8] = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

// Builds a well-formed identification answer with a fixed tab-separated text. It echoes seq, which
// defaults to the first SEQ the probe sends.
Bytes identification(TPacketFormat format, std::uint8_t seq = frame::kFirstSeq) {
    const std::string text = "0\t1\t2\tTK-81 R\t";
    return frame::buildAnswer(
        format, seq, cmd::kIdentification,
        ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
        ByteView(kStatus, frame::statusByteCount(format)));
}

// Concatenates the parts in order, so noise or SYN bytes can come before a whole answer.
Bytes joined(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(LineProbe, TellsTheRepliesApart) {
    constexpr auto T2 = TPacketFormat::protocol_Type2;
    constexpr auto T1 = TPacketFormat::protocol_Type1;
    struct Case {
        const char* name;
        TPacketFormat asked;
        Bytes reply;
        bool closes;
        TProbeReply expected;
        TPacketFormat answerFormat;
    };
    const Case cases[] = {
        {"nothing", T2, {}, false, TProbeReply::silence, T2},
        {"only SYN: busy, never done",
         T2,
         {frame::kSyn, frame::kSyn},
         false,
         TProbeReply::silence,
         T2},
        {"a refusal", T2, {frame::kNak}, false, TProbeReply::nak, T2},
        {"garbage", T2, {0xF8, 0x80, 0xFE, 0x9A}, false, TProbeReply::noise, T2},
        {"SYN while busy, then the answer", T2,
         joined({{frame::kSyn, frame::kSyn}, identification(T2)}), false, TProbeReply::answer, T2},
        {"noise before the answer", T2, joined({{0xF8, 0x00}, identification(T2)}), false,
         TProbeReply::answer, T2},
        {"Type 1 asked and answered", T1, identification(T1), false, TProbeReply::answer, T1},
        {"a Type 1 answer to a Type 2 request", T2, identification(T1), false, TProbeReply::answer,
         T1},
        // Another request's answer: a frame, but not the one asked for.
        {"an answer of another SEQ", T2, identification(T2, 0x21), false, TProbeReply::noise, T2},
        {"a half answer", T2,
         [] {
             // Cuts the answer after half of its bytes, so the frame starts correctly but never
             // ends. The probe must call this noise, not silence.
             Bytes b = identification(T2);
             b.resize(b.size() / 2);
             return b;
         }(),
         false, TProbeReply::noise, T2},
        {"closed at once", T2, {}, true, TProbeReply::closed, T2},
    };
    // Each case gets a fresh line, so no bytes left over from one row reach the next.
    for (const Case& c : cases) {
        ScriptedLine line(c.reply, c.closes);
        // All three durations are a few milliseconds, so the silent and SYN-only rows end quickly.
        const TProbeResult result = probeIdentification(
            line, c.asked, {milliseconds(5), milliseconds(5), milliseconds(200)});
        EXPECT_EQ(result.reply, c.expected) << c.name;
        // answerFormat is checked only for answers. A Type2 request answered in Type1 reports
        // Type1, so the probe reads either variant whatever it asked for.
        if (c.expected == TProbeReply::answer)
            EXPECT_EQ(result.answerFormat, c.answerFormat) << c.name;
    }
}

TEST(LineProbe, SendsTheIdentificationOfTheVariantAsked) {
    // The fixed vector of command 90 with "#" and a TAB, SEQ 0x21, shifted to
    // the probe's SEQ 0x20: the checksum is one less.
    ScriptedLine type2({});
    // sent holds the request exactly as it was written to the line.
    probeIdentification(type2, TPacketFormat::protocol_Type2,
                        {milliseconds(1), milliseconds(1), milliseconds(10)});
    EXPECT_EQ(type2.sent, (Bytes{0x01, 0x30, 0x30, 0x32, 0x3C, 0x20, 0x30, 0x30, 0x35, 0x3A, 0x23,
                                 0x09, 0x05, 0x30, 0x31, 0x3E, 0x3E, 0x03}));
    ScriptedLine type1({});
    probeIdentification(type1, TPacketFormat::protocol_Type1,
                        {milliseconds(1), milliseconds(1), milliseconds(10)});
    // LEN 0x24 + 1, SEQ, CMD 90, "#", postamble, BCC 0x00C7.
    EXPECT_EQ(type1.sent,
              (Bytes{0x01, 0x25, 0x20, 0x5A, 0x23, 0x05, 0x30, 0x30, 0x3C, 0x37, 0x03}));
}

}  // namespace
}  // namespace tessel
