#include "link/line_probe.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "link/answer_parser.h"
#include "link/commands.h"
#include "link/frame.h"

namespace tessel {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Valid in both variants.
constexpr std::uint8_t kProbeSeq = frame::kFirstSeq;

TPacketFormat otherFormat(TPacketFormat format) {
    return format == TPacketFormat::protocol_Type2 ? TPacketFormat::protocol_Type1
                                                   : TPacketFormat::protocol_Type2;
}

// One parser per variant: a register set to the other variant may still
// answer, and then it is found in its own.
class ReplyReader {
public:
    using Expected = std::optional<frame::AnswerParser::Expected>;

    ReplyReader(TPacketFormat format, Expected expected)
        : fFormat(format), fExpected(expected), fParser(format) {
        restart();
    }

    bool take(std::uint8_t byte) {
        const auto result = fParser.feed(byte);
        if (result == frame::AnswerParser::Result::failed) restart();
        return result == frame::AnswerParser::Result::answer;
    }
    TPacketFormat format() const { return fFormat; }

private:
    void restart() { fParser.start(fExpected); }

    TPacketFormat fFormat;
    Expected fExpected;
    frame::AnswerParser fParser;
};

}  // namespace

TProbeResult probeIdentification(TProbeLine& line, TPacketFormat format, const TProbeWaits& waits) {
    const std::string_view parameter =
        format == TPacketFormat::protocol_Type2 ? std::string_view("#\t") : std::string_view("#");
    std::array<std::uint8_t, 32> request{};
    const std::size_t length = frame::buildRequest(
        format, kProbeSeq, cmd::kIdentification,
        ByteView(reinterpret_cast<const std::uint8_t*>(parameter.data()), parameter.size()),
        request);

    TProbeResult result;
    if (!line.send(ByteView(request.data(), length))) {
        result.reply = TProbeReply::closed;
        return result;
    }
    // The probe's own SEQ and command in the variant asked; anything in the other one.
    std::array<ReplyReader, 2> readers{
        ReplyReader(format, frame::AnswerParser::Expected{kProbeSeq, cmd::kIdentification}),
        ReplyReader(otherFormat(format), std::nullopt)};
    bool framed = false;  // a byte other than SYN and NAK came
    bool refused = false;
    const auto end = Clock::now() + waits.total;
    milliseconds wait = waits.firstByte;
    for (;;) {
        const auto left = std::chrono::duration_cast<milliseconds>(end - Clock::now());
        if (left.count() <= 0) break;
        std::uint8_t byte = 0;
        const auto received = line.receiveByte(byte, std::min(wait, left));
        if (received == TProbeLine::Receive::timeout) break;
        if (received == TProbeLine::Receive::closed) {
            if (result.bytesReceived == 0) result.reply = TProbeReply::closed;
            return result;
        }
        ++result.bytesReceived;
        for (ReplyReader& reader : readers) {
            if (reader.take(byte)) {
                result.reply = TProbeReply::answer;
                result.answerFormat = reader.format();
                return result;
            }
        }
        // A busy register sends SYN until it answers: wait for it as for the first byte.
        wait = byte == frame::kSyn ? waits.firstByte : waits.gap;
        refused = refused || byte == frame::kNak;
        framed = framed || (byte != frame::kSyn && byte != frame::kNak);
    }
    if (framed) {
        result.reply = TProbeReply::noise;
    } else if (refused) {
        result.reply = TProbeReply::nak;
    }
    return result;
}

}  // namespace tessel
