/*
 * Tests AnswerParser, which reads a register's answer frame byte by byte or in slices after start
 * names the expected SEQ and command, or none. feed returns needMore until the frame ends, then
 * answer or failed. After a failure, error() holds the code of the check that broke, and data(),
 * status() and statusBytes() expose what was read. Frames come from buildAnswer for both packet
 * formats, and forged changes single bytes so that one check at a time fails. feedAll records the
 * index of the byte that ended a frame, so byte-wise and sliced reading can be compared.
 */
#include "link/answer_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "errors/error_codes.h"
#include "link/frame.h"
#include "support/frame_forge.h"

namespace tessel::frame {
namespace {

using Result = AnswerParser::Result;
using test::forged;

constexpr auto kType2 = TPacketFormat::protocol_Type2;
constexpr auto kType1 = TPacketFormat::protocol_Type1;

// The register's answer to command 74 with SEQ 0x20: data 30 09, every status byte 0x80.
const Bytes kReferenceAnswer{0x01, 0x30, 0x30, 0x33, 0x35, 0x20, 0x30, 0x30, 0x34,
                             0x3A, 0x30, 0x09, 0x04, 0x80, 0x80, 0x80, 0x80, 0x80,
                             0x80, 0x80, 0x80, 0x05, 0x30, 0x35, 0x3F, 0x38, 0x03};

struct Fed {
    // Stays needMore, with at equal to the input size, when no byte ended the frame.
    Result result = Result::needMore;
    std::size_t at = 0;  // index of the byte that ended the frame
};

// Feeds bytes until the parser answers or fails.
Fed feedAll(AnswerParser& parser, const Bytes& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const Result r = parser.feed(bytes[i]);
        if (r != Result::needMore) return {r, i};
    }
    return {Result::needMore, bytes.size()};
}

Bytes answerOf(TPacketFormat format, std::uint8_t seq, std::uint16_t command, const Bytes& data,
               std::uint8_t status = 0x80) {
    return buildAnswer(format, seq, command, data, Bytes(statusByteCount(format), status));
}

TEST(AnswerParser, ReadsTheReferenceAnswerEndingAtItsLastByte) {
    AnswerParser parser(kType2);
    // SEQ 0x20 and command 74 match the reference answer.
    parser.start(AnswerParser::Expected{0x20, 74});
    const Fed fed = feedAll(parser, kReferenceAnswer);
    ASSERT_EQ(fed.result, Result::answer);
    // The answer result comes on the frame's last byte, index 26, and not earlier.
    EXPECT_EQ(fed.at, kReferenceAnswer.size() - 1);
    EXPECT_EQ(Bytes(parser.data().begin(), parser.data().end()), (Bytes{0x30, 0x09}));
    EXPECT_EQ(Bytes(parser.status().begin(), parser.status().end()), Bytes(8, 0x80));
    EXPECT_EQ(parser.error(), 0);
}

TEST(AnswerParser, ReadsBothVariantsAfterNoise) {
    for (TPacketFormat format : {kType2, kType1}) {
        SCOPED_TRACE(static_cast<int>(format));
        // Leading bytes that begin no frame must be skipped before the answer.
        Bytes bytes{'x', 0x16, 0x00};
        const Bytes answer = answerOf(format, 0x7F, 90, Bytes{'O', 'K'}, 0x11);
        bytes.insert(bytes.end(), answer.begin(), answer.end());
        AnswerParser parser(format);
        parser.start(AnswerParser::Expected{0x7F, 90});
        ASSERT_EQ(feedAll(parser, bytes).result, Result::answer);
        EXPECT_EQ(Bytes(parser.data().begin(), parser.data().end()), (Bytes{'O', 'K'}));
        EXPECT_EQ(parser.status().size(), statusByteCount(format));
        // statusBytes() gives indexed access to the same status bytes.
        EXPECT_EQ(parser.statusBytes()[0], 0x11);
    }
}

TEST(AnswerParser, EachFieldFailsOnItsOwnCheckAtItsOwnByte) {
    // Every frame but the checksum rows carries a checksum that fits it.
    const Bytes good = answerOf(kType2, 0x30, 74, Bytes{'4', '2'});
    // Offsets in a type 2 frame with two data bytes: preamble 0, LEN 1-4, SEQ 5, command 6-9, data
    // 10-11, separator 12, status 13-20, postamble 21, checksum 22-25 and terminator 26.
    constexpr std::size_t kSeparatorAt = 12, kPostambleAt = 21, kBccAt = 25, kTerminatorAt = 26;
    Bytes bccHigh = good;
    // The last checksum byte is moved up by one here and down by one below; both must be caught.
    ++bccHigh[kBccAt];
    Bytes bccLow = good;
    --bccLow[kBccAt];
    struct Case {
        const char* name;
        Bytes bytes;
        std::size_t failsAt;
        std::int32_t code;
    } cases[] = {
        {"previous SEQ", answerOf(kType2, 0x2F, 74, Bytes{'4', '2'}), 5, err::kMissingSeq},
        {"other command", answerOf(kType2, 0x30, 75, Bytes{'4', '2'}), 9,
         err::kAnswerNotByProtocol},
        {"separator", forged(good, kSeparatorAt, 0x05), kSeparatorAt, err::kMissingEot},
        {"postamble", forged(good, kPostambleAt, 0x04), kPostambleAt, err::kMissingEnq},
        {"checksum one more", bccHigh, kBccAt, err::kIncorrectChecksum},
        {"checksum one less", bccLow, kBccAt, err::kIncorrectChecksum},
        {"terminator", forged(good, kTerminatorAt, 0x04), kTerminatorAt, err::kMissingEtx},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerParser parser(kType2);
        parser.start(AnswerParser::Expected{0x30, 74});
        const Fed fed = feedAll(parser, c.bytes);
        EXPECT_EQ(fed.result, Result::failed);
        EXPECT_EQ(fed.at, c.failsAt);
        EXPECT_EQ(parser.error(), c.code);
        // Nothing more is taken until the next start.
        EXPECT_EQ(parser.feed(kPreamble), Result::failed);
    }
}

// Slices no larger than needed() must end on the same byte as byte-wise reading, with the same
// result, error, data and status. No byte of what follows the frame may be consumed.
TEST(AnswerParser, ReadingWhatItNeedsInAnySlicesTakesTheAnswerAndNothingPastIt) {
    const Bytes good = answerOf(kType2, 0x30, 74, Bytes{'4', '2'});
    Bytes bccHigh = good;
    ++bccHigh[25];
    struct Case {
        const char* name;
        TPacketFormat format;
        Bytes bytes;
    } cases[] = {
        {"answer", kType2, good},
        {"narrow answer", kType1, answerOf(kType1, 0x30, 74, Bytes{'4', '2'})},
        {"empty data", kType2, answerOf(kType2, 0x30, 74, {})},
        {"long data", kType2, answerOf(kType2, 0x30, 74, Bytes(5000, 'd'))},
        {"previous SEQ", kType2, answerOf(kType2, 0x2F, 74, Bytes{'4', '2'})},
        {"separator", kType2, forged(good, 12, 0x05)},
        {"checksum", kType2, bccHigh},
    };
    // What follows an answer on the line belongs to no answer.
    const Bytes after{kSyn, kPreamble, 'x', 'y'};
    for (const Case& c : cases) {
        AnswerParser bytewise(c.format);
        bytewise.start(AnswerParser::Expected{0x30, 74});
        const Fed expected = feedAll(bytewise, c.bytes);
        Bytes line = c.bytes;
        line.insert(line.end(), after.begin(), after.end());
        // Slice sizes run from one byte to more than the 5000-byte data case.
        for (const std::size_t most : {1u, 2u, 3u, 5u, 64u, 4096u}) {
            SCOPED_TRACE(std::string(c.name) + ", slices of " + std::to_string(most));
            AnswerParser parser(c.format);
            parser.start(AnswerParser::Expected{0x30, 74});
            std::size_t taken = 0;
            Result result = Result::needMore;
            while (result == Result::needMore) {
                ASSERT_GT(parser.needed(), 0u);
                // Never offers more than needed(), the slice cap, or what is left of the line.
                const std::size_t n = std::min({parser.needed(), most, line.size() - taken});
                std::size_t used = 0;
                // used reports how many bytes of the slice the parser consumed.
                result = parser.feed(ByteView(line).subspan(taken, n), used);
                taken += used;
            }
            EXPECT_EQ(result, expected.result);
            // taken counts consumed bytes, so it equals the end index plus one, and the trailing
            // bytes are never taken.
            EXPECT_EQ(taken, expected.at + 1);
            EXPECT_EQ(parser.error(), bytewise.error());
            EXPECT_TRUE(std::ranges::equal(parser.data(), bytewise.data()));
            EXPECT_TRUE(std::ranges::equal(parser.status(), bytewise.status()));
        }
    }
}

TEST(AnswerParser, WithoutAnExpectationAnySeqAndCommandAreTaken) {
    AnswerParser parser(kType2);
    // With nullopt any SEQ and command pass and are reported back by seq() and command().
    parser.start(std::nullopt);
    ASSERT_EQ(feedAll(parser, answerOf(kType2, 0x9A, 0x1234, {})).result, Result::answer);
    EXPECT_EQ(parser.seq(), 0x9A);
    EXPECT_EQ(parser.command(), 0x1234);
    EXPECT_TRUE(parser.data().empty());
}

TEST(AnswerParser, StatusBlockLengthFollowsTheVariant) {
    // A narrow answer carrying eight status bytes meets data where its postamble should be.
    const Bytes wideStatus = buildAnswer(kType2, 0x20, 74, {}, Bytes(8, 0x80));
    // A type 1 header of four bytes, then the wide frame's tail from its separator on. After the
    // separator, six status bytes fill indexes 5-10, so index 11 must be the postamble but still
    // holds a status byte.
    Bytes narrow{kPreamble, static_cast<std::uint8_t>(answerLengthBase(kType1)), 0x20, 74};
    narrow.insert(narrow.end(), wideStatus.begin() + 10, wideStatus.end());
    // Forging index 0 with its own byte gives the frame a fitting checksum, so only the missing
    // postamble can fail.
    narrow = forged(narrow, 0, kPreamble);
    AnswerParser parser(kType1);
    parser.start(AnswerParser::Expected{0x20, 74});
    const Fed fed = feedAll(parser, narrow);
    EXPECT_EQ(fed.result, Result::failed);
    EXPECT_EQ(fed.at, 4u + 1 + 6);
    EXPECT_EQ(parser.error(), err::kMissingEnq);
}

TEST(AnswerParser, TellsWhichPartTheNextByteBelongsTo) {
    using Part = AnswerParser::Part;
    AnswerParser parser(kType2);
    parser.start(AnswerParser::Expected{0x20, 74});
    std::vector<Part> parts;
    // Stops before the last byte, since after it the frame is complete.
    for (std::size_t i = 0; i + 1 < kReferenceAnswer.size(); ++i) {
        parser.feed(kReferenceAnswer[i]);
        parts.push_back(parser.part());
    }
    // After the preamble, LEN, SEQ and CMD: two data bytes, then the footer.
    const std::vector<Part> header(9, Part::header);
    // For type 2 the preamble, four LEN bytes, SEQ and three more command bytes make up nine
    // header positions.
    EXPECT_EQ(std::vector<Part>(parts.begin(), parts.begin() + 9), header);
    EXPECT_EQ(parts[9], Part::data);
    EXPECT_EQ(parts[10], Part::data);
    // The footer starts at the separator and lasts to the end.
    EXPECT_EQ(parts[11], Part::footer);
    EXPECT_EQ(parts.back(), Part::footer);
}

TEST(AnswerParser, StartForgetsTheLastAnswer) {
    AnswerParser parser(kType2);
    parser.start(AnswerParser::Expected{0x20, 74});
    ASSERT_EQ(feedAll(parser, kReferenceAnswer).result, Result::answer);
    // start clears data and zeroes the status bytes left by the previous answer.
    parser.start(AnswerParser::Expected{0x21, 74});
    EXPECT_TRUE(parser.data().empty());
    EXPECT_EQ(parser.statusBytes()[0], 0);
    // A half-received answer keeps what came: its status bytes count for the caller.
    const Bytes next = answerOf(kType2, 0x21, 74, {}, 0x42);
    // Thirteen bytes reach index 12. Status begins at 11 when data is empty, so only the first two
    // status bytes have arrived and the third is still 0.
    ASSERT_EQ(feedAll(parser, Bytes(next.begin(), next.begin() + 13)).result, Result::needMore);
    EXPECT_EQ(parser.statusBytes()[0], 0x42);
    EXPECT_EQ(parser.statusBytes()[1], 0x42);
    EXPECT_EQ(parser.statusBytes()[2], 0);
}

}  // namespace
}  // namespace tessel::frame
