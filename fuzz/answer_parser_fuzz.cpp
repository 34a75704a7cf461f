// The answer parser on arbitrary bytes: it never reads past its buffers, an
// answer it reports has the size its LEN gives, fed in slices of no more
// than it needs it ends where fed a byte at a time it ends, and a
// well-formed answer built from the same input parses back field for field,
// completing exactly at its last byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz_check.h"
#include "link/answer_parser.h"
#include "link/frame.h"

using namespace tessel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const TPacketFormat format =
        (data[0] & 1) ? TPacketFormat::protocol_Type1 : TPacketFormat::protocol_Type2;
    const bool wide = format == TPacketFormat::protocol_Type2;
    const std::uint8_t seq = static_cast<std::uint8_t>(frame::kFirstSeq + data[1] % 0x60);
    const std::uint16_t command =
        wide ? static_cast<std::uint16_t>(data[1] << 8 | data[2]) : data[2];

    const std::optional<frame::AnswerParser::Expected> expected =
        (data[0] & 2) ? std::optional(frame::AnswerParser::Expected{seq, command}) : std::nullopt;
    frame::AnswerParser parser(format);
    // Checked against the input's own SEQ and command half of the time.
    parser.start(expected);
    const ByteView line(data + 1, size - 1);
    std::size_t ended = line.size();
    auto bytewise = frame::AnswerParser::Result::needMore;
    for (std::size_t i = 0; i < line.size(); ++i) {
        bytewise = parser.feed(line[i]);
        if (bytewise == frame::AnswerParser::Result::needMore) continue;
        if (bytewise == frame::AnswerParser::Result::answer) {
            FUZZ_CHECK(parser.error() == 0);
            FUZZ_CHECK(parser.status().size() == frame::statusByteCount(format));
        } else {
            FUZZ_CHECK(parser.error() != 0);
        }
        ended = i + 1;
        break;
    }

    frame::AnswerParser sliced(format);
    sliced.start(expected);
    const std::size_t most = 1 + data[0] / 4;
    std::size_t taken = 0;
    auto slicedResult = frame::AnswerParser::Result::needMore;
    while (slicedResult == frame::AnswerParser::Result::needMore && taken < line.size()) {
        FUZZ_CHECK(sliced.needed() > 0);
        const std::size_t n = std::min({sliced.needed(), most, line.size() - taken});
        std::size_t used = 0;
        slicedResult = sliced.feed(line.subspan(taken, n), used);
        FUZZ_CHECK(used <= n);
        taken += used;
    }
    FUZZ_CHECK(slicedResult == bytewise);
    FUZZ_CHECK(taken == ended);
    FUZZ_CHECK(sliced.error() == parser.error());
    FUZZ_CHECK(std::ranges::equal(sliced.data(), parser.data()));

    const std::size_t limit =
        wide ? 0xFFFF - frame::answerLengthBase(format) : 0xFF - frame::answerLengthBase(format);
    const Bytes payload(data + 3, data + 3 + std::min(size - 3, limit));
    const Bytes status(frame::statusByteCount(format), data[0]);
    const Bytes answer = frame::buildAnswer(format, seq, command, payload, status);
    parser.start(frame::AnswerParser::Expected{seq, command});
    for (std::size_t i = 0; i < answer.size(); ++i) {
        const auto result = parser.feed(answer[i]);
        FUZZ_CHECK(result != frame::AnswerParser::Result::failed);
        FUZZ_CHECK((result == frame::AnswerParser::Result::answer) == (i + 1 == answer.size()));
    }
    FUZZ_CHECK(parser.seq() == seq);
    FUZZ_CHECK(parser.command() == command);
    FUZZ_CHECK(Bytes(parser.data().begin(), parser.data().end()) == payload);
    FUZZ_CHECK(Bytes(parser.status().begin(), parser.status().end()) == status);
    return 0;
}
