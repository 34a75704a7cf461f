/*
 * Tests RequestParser, which reads a request stream one byte at a time and answers needMore,
 * request or broken, keeping the last whole request in request(). The cases feed the reference
 * requests of both variants, noise before and between frames, frames broken in one byte, and a
 * frame abandoned half way. Each case checks that the parser is ready for the next good frame.
 */
#include "link/request_parser.h"

#include <gtest/gtest.h>

namespace tessel::frame {
namespace {

using Result = RequestParser::Result;

// Feeds every byte; the results that are not needMore, in order.
std::vector<Result> feedAll(RequestParser& parser, const Bytes& bytes) {
    std::vector<Result> results;
    // Parser state carries across calls, so one parser can read several frames back to back.
    for (std::uint8_t b : bytes) {
        const Result r = parser.feed(b);
        if (r != Result::needMore) results.push_back(r);
    }
    return results;
}

// The same reference requests that the codec tests build: status (74) at SEQ 0x20 in both
// variants, and identification (90) with "#" and TAB at SEQ 0x21.
const Bytes kStatusType2{0x01, 0x30, 0x30, 0x32, 0x3A, 0x20, 0x30, 0x30,
                         0x34, 0x3A, 0x05, 0x30, 0x31, 0x3B, 0x3F, 0x03};
const Bytes kIdentType2{0x01, 0x30, 0x30, 0x32, 0x3C, 0x21, 0x30, 0x30, 0x35,
                        0x3A, 0x23, 0x09, 0x05, 0x30, 0x31, 0x3E, 0x3F, 0x03};
const Bytes kStatusType1{0x01, 0x24, 0x20, 0x4A, 0x05, 0x30, 0x30, 0x39, 0x33, 0x03};

TEST(RequestParser, ReadsTheReferenceRequestsOfBothVariants) {
    struct Case {
        TPacketFormat format;
        Bytes frame;
        std::uint8_t seq;
        std::uint16_t command;
        Bytes data;
    };
    const Case cases[] = {
        {TPacketFormat::protocol_Type2, kStatusType2, 0x20, 74, {}},
        {TPacketFormat::protocol_Type2, kIdentType2, 0x21, 90, {'#', '\t'}},
        {TPacketFormat::protocol_Type1, kStatusType1, 0x20, 74, {}},
    };
    for (const Case& c : cases) {
        RequestParser parser(c.format);
        // Exactly one result other than needMore is expected, reported at the frame's last byte.
        ASSERT_EQ(feedAll(parser, c.frame), std::vector<Result>{Result::request});
        EXPECT_EQ(parser.request().seq, c.seq);
        EXPECT_EQ(parser.request().command, c.command);
        EXPECT_EQ(parser.request().data, c.data);
        // raw keeps the whole frame, from the preamble to the terminator.
        EXPECT_EQ(parser.request().raw, c.frame);
        // After the terminator the parser is outside any frame and waits for the next preamble.
        EXPECT_FALSE(parser.inFrame());
    }
}

TEST(RequestParser, SkipsNoiseBeforeTheFrameAndReadsBackToBackFrames) {
    RequestParser parser(TPacketFormat::protocol_Type2);
    Bytes stream{0x16, 0x00, 0x41};
    stream.insert(stream.end(), kStatusType2.begin(), kStatusType2.end());
    stream.insert(stream.end(), kIdentType2.begin(), kIdentType2.end());
    // The three noise bytes produce no result, not even broken; only the two frames report.
    EXPECT_EQ(feedAll(parser, stream), (std::vector<Result>{Result::request, Result::request}));
    // request() holds the latest frame, the identification.
    EXPECT_EQ(parser.request().command, 90);
}

TEST(RequestParser, RefusesBrokenFramesAndRecoversAtTheNextOne) {
    // Takes the frame by value, so the shared constant stays untouched.
    auto withByte = [](Bytes frame, std::size_t index, std::uint8_t value) {
        frame[index] = value;
        return frame;
    };
    const Bytes broken[] = {
        withByte(kIdentType2, 14, 0x3F),  // checksum one higher
        withByte(kIdentType2, 4, 0x3B),   // LEN one short: data byte where the postamble goes
        withByte(kIdentType2, 12, 0x06),  // postamble
        withByte(kIdentType2, 17, 0x04),  // terminator
        withByte(kStatusType2, 4, 0x39),  // LEN below the fixed part
    };
    // A good status request follows each broken frame. broken must come first, and the good frame
    // must still be read whole, so the parser resynchronises after an error.
    for (const Bytes& frame : broken) {
        RequestParser parser(TPacketFormat::protocol_Type2);
        Bytes stream = frame;
        stream.insert(stream.end(), kStatusType2.begin(), kStatusType2.end());
        const auto results = feedAll(parser, stream);
        ASSERT_FALSE(results.empty());
        EXPECT_EQ(results.front(), Result::broken);
        EXPECT_EQ(results.back(), Result::request);
        EXPECT_EQ(parser.request().command, 74);
    }
}

TEST(RequestParser, AbandonReportsOnlyAHalfReceivedFrame) {
    RequestParser parser(TPacketFormat::protocol_Type2);
    // abandon returns false when no frame has begun.
    EXPECT_FALSE(parser.abandon());
    feedAll(parser, Bytes(kIdentType2.begin(), kIdentType2.begin() + 7));
    EXPECT_TRUE(parser.inFrame());
    // After 7 bytes of a frame, abandon returns true and drops them, so the next frame parses from
    // its own preamble.
    EXPECT_TRUE(parser.abandon());
    EXPECT_EQ(feedAll(parser, kStatusType2), std::vector<Result>{Result::request});
}

}  // namespace
}  // namespace tessel::frame
