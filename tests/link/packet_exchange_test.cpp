/*
 * Runs TPacketExchange end to end over a scripted connector. Each run sends one command, the
 * scripted line returns prepared bytes with timed gaps, and the test checks the written request
 * frames, the result code, the decoded output and the status block. The cases cover sequence
 * numbering and its wrap, retries after a NAK, SYN keeping a wait alive, foreign bytes, malformed
 * and oversized frames, per-byte and overall deadlines, and text in two code pages. The fixture's
 * exchange and line persist across runs within a test, so SEQ advances from one run to the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "errors/error_codes.h"
#include "support/exchange_fixture.h"
#include "support/frame_forge.h"

namespace tessel {
namespace {

TEST_F(ExchangeTest, ReferenceFramesEndToEnd) {
    // The register's own answer to command 74: data 30 09, every status byte 0x80.
    line.reply(Bytes{0x01, 0x30, 0x30, 0x33, 0x35, 0x20, 0x30, 0x30, 0x34,
                     0x3A, 0x30, 0x09, 0x04, 0x80, 0x80, 0x80, 0x80, 0x80,
                     0x80, 0x80, 0x80, 0x05, 0x30, 0x35, 0x3F, 0x38, 0x03});
    // run(74) sends command 74 with no data and reads the queued reply.
    ASSERT_TRUE(run(74));
    EXPECT_EQ(code(), 0);
    // writes() records every request frame in order. Index 0 is this run's request, sent at SEQ
    // 0x20.
    EXPECT_EQ(line.writes().at(0), (Bytes{0x01, 0x30, 0x30, 0x32, 0x3A, 0x20, 0x30, 0x30, 0x34,
                                          0x3A, 0x05, 0x30, 0x31, 0x3B, 0x3F, 0x03}));
    EXPECT_EQ(output(), (Bytes{0x30, 0x09}));
    // answer() holds the same data bytes that the output shows.
    EXPECT_EQ(Bytes(exchange.answer().begin(), exchange.answer().end()), (Bytes{0x30, 0x09}));
    // f_S(i) reads status byte i of the last answer. All eight arrived as 0x80.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(exchange.f_S(i), 0x80) << i;

    // The first success moved SEQ to 0x21, so the next answer must carry 0x21 to be accepted.
    line.reply(answer(0x21, 90));
    ASSERT_TRUE(run(90, Bytes{'#', '\t'}));
    EXPECT_EQ(line.writes().at(1), (Bytes{0x01, 0x30, 0x30, 0x32, 0x3C, 0x21, 0x30, 0x30, 0x35,
                                          0x3A, 0x23, 0x09, 0x05, 0x30, 0x31, 0x3E, 0x3F, 0x03}));
}

TEST_F(ExchangeTest, ReferenceFrameOfTheNarrowVariant) {
    // Switching the shared low level to Type1 makes the exchange use one-byte LEN, SEQ and command
    // fields for this test.
    lowLevel.setProtocolType(TPacketFormat::protocol_Type1);
    line.reply(answer(0x20, 74, Bytes{'O', 'K'}));
    ASSERT_TRUE(run(74));
    EXPECT_EQ(line.writes().at(0),
              (Bytes{0x01, 0x24, 0x20, 0x4A, 0x05, 0x30, 0x30, 0x39, 0x33, 0x03}));
    EXPECT_EQ(output(), (Bytes{'O', 'K'}));
}

TEST_F(ExchangeTest, SequenceNumbersWrapPerVariant) {
    struct Case {
        TPacketFormat format;
        // seqOffset is where SEQ sits in a request. In Type2 it follows the preamble and a
        // four-character length (index 5). In Type1 it follows the preamble and a one-byte length
        // (index 2).
        std::size_t seqOffset;
        int distinct;  // sequence numbers before the wrap
    } cases[] = {{TPacketFormat::protocol_Type2, 5, 0x100 - 0x20},
                 {TPacketFormat::protocol_Type1, 2, 0x80 - 0x20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        // Each variant gets its own low level, connector and exchange, so each starts at SEQ 0x20.
        // Only the fixture's errors and misc are borrowed.
        TLowLevel ll;
        ll.setProtocolType(c.format);
        ScriptedConnector wire;
        TPacketExchange x(ll);
        x.setErrContainer(&errors);
        x.setMisc(&misc);
        x.setRS232(&wire);
        // The responder parses each request and echoes its SEQ and command, with an empty data
        // field and a zeroed status block of the variant's length.
        wire.setResponder([&](ByteView request) {
            const frame::Request r = test::parsedRequest(c.format, request);
            return frame::buildAnswer(c.format, r.seq, r.command, {},
                                      Bytes(frame::statusByteCount(c.format), 0));
        });
        EXPECT_EQ(x.seqNumber(), 0x20);
        // Every answer echoes its request's SEQ, so each one across the wrap is accepted.
        for (int i = 0; i <= c.distinct; ++i) ASSERT_TRUE(x.execute_Exchange(74, {})) << i;
        const auto& w = wire.writes();
        EXPECT_EQ(w.front()[c.seqOffset], 0x20);
        // For Type2, write 223 carries 0xFF and write 224 is back at 0x20. For Type1, write 95
        // carries 0x7F and write 96 carries 0x20.
        EXPECT_EQ(w[c.distinct - 1][c.seqOffset],
                  c.format == TPacketFormat::protocol_Type2 ? 0xFF : 0x7F);
        EXPECT_EQ(w[c.distinct][c.seqOffset], 0x20);
    }
}

TEST_F(ExchangeTest, RetryResendsTheIdenticalRequest) {
    // reply() chains: the first attempt gets a NAK and the retry gets the answer.
    line.reply(Bytes{frame::kNak}).reply(answer(0x20, 107, Bytes{'0'}));
    std::vector<std::uint8_t> waits;
    // OnWait reports each waiting byte the exchange sees; here that is only the NAK.
    exchange.OnWait = [&](TPacketExchange&, std::uint8_t m) { waits.push_back(m); };
    ASSERT_TRUE(run(107, Bytes{'R', '\t', '1', '\t'}));
    ASSERT_EQ(line.writes().size(), 2u);
    // The retry resends the same bytes, SEQ included. Only the success advances SEQ, to 0x21.
    EXPECT_EQ(line.writes()[0], line.writes()[1]);
    EXPECT_EQ(waits, std::vector<std::uint8_t>{frame::kNak});
    EXPECT_EQ(exchange.seqNumber(), 0x21);
}

TEST_F(ExchangeTest, NakEndsTheAttemptAtOnce) {
    // The valid answer behind the NAK is never read: the attempt is over.
    exchange.setRepeatCount(1);
    Bytes bytes{frame::kNak};
    const Bytes good = answer(0x20, 74);
    bytes.insert(bytes.end(), good.begin(), good.end());
    line.reply(bytes);
    EXPECT_FALSE(run(74));
    // -33028 is the code that the malformed-answer test names err::kAnswerNotByProtocol.
    EXPECT_EQ(code(), -33028);
    EXPECT_TRUE(output().empty());
}

TEST_F(ExchangeTest, SynKeepsTheWaitAliveAndASilentGapEndsIt) {
    struct Case {
        std::uint32_t synGapMs;
        bool ok;
        std::int32_t code;
    } cases[] = {{800, true, 0}, {1200, false, -6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.synGapMs);
        ScriptedConnector::Reply reply;
        // Thirty SYNs, each after the case's gap, then the answer after one more gap. A 1200 ms
        // silence ends the wait, while 800 ms between SYNs keeps it going for about 24 s.
        for (int i = 0; i < 30; ++i) reply.push_back({Bytes{frame::kSyn}, c.synGapMs});
        // The answer is built with the current SEQ because the earlier row in this loop advanced
        // it.
        reply.push_back({answer(exchange.seqNumber(), 74), c.synGapMs});
        line.reply(reply);
        exchange.setRepeatCount(1);
        int syns = 0;
        // On success every SYN reached OnWait. On the 1200 ms row the wait ended before the first
        // SYN arrived, so none did.
        exchange.OnWait = [&](TPacketExchange&, std::uint8_t m) { syns += m == frame::kSyn; };
        EXPECT_EQ(run(74), c.ok);
        EXPECT_EQ(code(), c.code);
        EXPECT_EQ(syns, c.ok ? 30 : 0);
    }
}

TEST_F(ExchangeTest, ForeignBytesBeforeTheAnswerStart) {
    struct Case {
        int foreign;
        int syns;
        bool ok;
        std::int32_t code;
    } cases[] = {{27999, 0, true, 0}, {28000, 0, false, -33002}, {27999, 40, true, 0}};
    exchange.setRepeatCount(1);
    // 27999 foreign bytes are tolerated and 28000 fail with -33002. The third row adds 40 SYNs to
    // 27999 foreign bytes and still passes, so the SYNs do not push it over that limit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.foreign);
        Bytes bytes(static_cast<std::size_t>(c.foreign), 'x');
        // The SYNs go in at position 100 of the foreign run; the first two rows insert none.
        bytes.insert(bytes.begin() + 100, static_cast<std::size_t>(c.syns), frame::kSyn);
        const Bytes good = answer(exchange.seqNumber(), 74);
        bytes.insert(bytes.end(), good.begin(), good.end());
        line.reply(bytes);
        EXPECT_EQ(run(74), c.ok);
        EXPECT_EQ(code(), c.code);
    }
}

TEST_F(ExchangeTest, EmptyDataFieldSucceedsWithEmptyText) {
    const Bytes frameBytes = answer(0x20, 74);
    // An empty Type2 answer's length word reads 0x33: 0x20 + 11 fixed bytes + 8 status bytes. This
    // is the same sum the status-block test builds by hand.
    EXPECT_EQ(frame::decodeWord(&frameBytes[1]), 0x33);
    line.reply(frameBytes);
    ASSERT_TRUE(run(74));
    EXPECT_EQ(code(), 0);
    EXPECT_TRUE(output().empty());
    // An empty data field is a success with empty output, not an error.
    EXPECT_TRUE(exchange.answer().empty());
}

// Positions in a Type2 answer with two data bytes.
constexpr std::size_t kSeqAt = 5, kCmdAt = 9, kSeparatorAt = 12, kPostambleAt = 21, kBccAt = 25,
                      kTerminatorAt = 26;

// A malformed answer has no code of its own; the failed command then carries
// -33028 so that no caller reads it as a success. Each frame but the checksum
// rows is made whole again after the change, so each row fails on its own check.
TEST_F(ExchangeTest, MalformedAnswersFailWithTheProtocolCode) {
    struct Case {
        const char* name;
        std::size_t at;
        int delta;
        bool resealed;
    } cases[] = {
        {"checksum one more", kBccAt, +1, false}, {"checksum one less", kBccAt, -1, false},
        {"previous SEQ", kSeqAt, -1, true},       {"other command", kCmdAt, +1, true},
        {"separator", kSeparatorAt, +1, true},    {"postamble", kPostambleAt, +1, true},
        {"terminator", kTerminatorAt, +1, true},
    };
    exchange.setRepeatCount(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row builds its answer at seqNumber(), the SEQ that the next request will carry.
        Bytes bytes = answer(exchange.seqNumber(), 74, Bytes{'4', '2'});
        // The cast keeps the changed value within a byte. Resealed rows pass it to test::forged so
        // that only this field is wrong; the checksum rows edit one BCC character in place.
        const auto changed = static_cast<std::uint8_t>(bytes[c.at] + c.delta);
        if (c.resealed) {
            bytes = test::forged(bytes, c.at, changed);
        } else {
            bytes[c.at] = changed;
        }
        line.reply(bytes);
        EXPECT_FALSE(run(74));
        // Every row fails with the same protocol code and leaves no output.
        EXPECT_EQ(code(), err::kAnswerNotByProtocol);
        EXPECT_TRUE(output().empty());
    }
    // The same frame untouched is accepted, so the checksum leaves out BCC and terminator.
    line.reply(answer(exchange.seqNumber(), 74, Bytes{'4', '2'}));
    EXPECT_TRUE(run(74));
}

TEST_F(ExchangeTest, StatusBlockLengthFollowsTheVariant) {
    struct Case {
        TPacketFormat format;
        std::size_t statusBytes;
        bool ok;
    } cases[] = {
        {TPacketFormat::protocol_Type2, 8, true},
        {TPacketFormat::protocol_Type1, 6, true},
        {TPacketFormat::protocol_Type1, 8, false},
        {TPacketFormat::protocol_Type2, 6, false},
    };
    exchange.setRepeatCount(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.format) << " with " << c.statusBytes);
        // The variant changes per row, and the frame is hand-built with a status block that may
        // not match it.
        lowLevel.setProtocolType(c.format);
        // Built by hand: the codec only builds well-formed answers.
        const bool wide = c.format == TPacketFormat::protocol_Type2;
        Bytes bytes{frame::kPreamble};
        std::uint8_t word[4];
        // The length counts 11 fixed bytes for Type2 or 5 for Type1, plus the status block. For
        // example, Type2 with 8 status bytes gives 0x20 + 11 + 8 = 0x33, and Type1 with 6 gives
        // 0x2B.
        const auto len = static_cast<std::uint16_t>(0x20 + (wide ? 11 : 5) + c.statusBytes);
        if (wide) {
            frame::encodeWord(len, word);
            bytes.insert(bytes.end(), word, word + 4);
            bytes.push_back(exchange.seqNumber());
            frame::encodeWord(74, word);
            bytes.insert(bytes.end(), word, word + 4);
        } else {
            // Type1 carries LEN, SEQ and command in one byte each. The cast truncates len, which
            // stays below 0x100 in every row.
            bytes.insert(bytes.end(), {static_cast<std::uint8_t>(len), exchange.seqNumber(), 74});
        }
        bytes.push_back(frame::kSeparator);
        for (std::size_t i = 0; i < c.statusBytes; ++i)
            bytes.push_back(static_cast<std::uint8_t>(0x80 + i));
        bytes.push_back(frame::kPostamble);
        // The checksum covers everything after the preamble up to and including the postamble. It
        // then goes out as a four-character word before the terminator.
        frame::encodeWord(frame::calculateBcc(ByteView(bytes).subspan(1)), word);
        bytes.insert(bytes.end(), word, word + 4);
        bytes.push_back(frame::kTerminator);
        line.reply(bytes);

        // A frame whose length field agrees with its bytes but carries the other variant's status
        // count fails. Only 8 for Type2 and 6 for Type1 pass.
        EXPECT_EQ(run(74), c.ok);
        if (c.ok) {
            for (std::size_t i = 0; i < c.statusBytes; ++i)
                EXPECT_EQ(exchange.f_S(int(i)), 0x80 + i);
        }
    }
}

TEST_F(ExchangeTest, SilentRegisterTimesOutOnThePerByteDeadline) {
    struct Case {
        const char* name;
        bool exitByTime;
        bool midAnswer;
        std::uint64_t givenUpAfterMs;
    } cases[] = {
        {"no answer", true, false, 1000},
        {"answer stops half way", true, true, 1000},
        {"no deadline of its own: the command's", false, false, 60000},
    };
    exchange.setRepeatCount(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // setExitByTime turns the line's own per-byte deadline on or off. Without it, only the
        // command's limit ends the wait.
        line.setExitByTime(c.exitByTime);
        const Bytes full = answer(exchange.seqNumber(), 74, Bytes{'1', '2', '3'});
        if (c.midAnswer) {
            // Only the first 12 bytes of the answer are sent, so the wait breaks off mid-frame.
            line.reply(Bytes(full.begin(), full.begin() + 12));
        } else {
            line.silence();
        }
        const std::uint64_t before = line.now();
        const int clearsBefore = line.clearCount();
        EXPECT_FALSE(run(74));
        EXPECT_EQ(code(), -6);
        // hardExitByTime reports that a deadline, not a bad frame, ended the command.
        EXPECT_TRUE(exchange.hardExitByTime());
        EXPECT_TRUE(output().empty());
        // The parser clears the buffers itself before the release step does.
        EXPECT_EQ(line.clearCount() - clearsBefore, 3);
        // The elapsed scripted time lands within two read timeouts past the expected deadline:
        // 1000 ms with the line's deadline, 60000 ms with the command's.
        EXPECT_GE(line.now() - before, c.givenUpAfterMs);
        EXPECT_LT(line.now() - before, c.givenUpAfterMs + 2 * line.readTimeout());
    }
}

TEST_F(ExchangeTest, EveryCommandEndsAtItsOverallDeadline) {
    // Each register here would keep the command going far past the deadline:
    // busy forever, sending a long answer a byte at a time, or silent for
    // several attempts without a per-byte deadline of its own.
    struct Case {
        const char* name;
        std::uint32_t byteGapMs;
        bool synOnly;
        std::int32_t repeatCount;
        bool exitByTime;
    } cases[] = {
        {"SYN every 200 ms", 200, true, 1, true},
        {"one answer byte every 900 ms", 900, false, 1, true},
        {"silent, three attempts", 0, false, 3, false},
    };
    // With a 5000 ms command limit, every row must end between 4000 and 5000 ms of scripted time.
    exchange.setCommandTimeLimit(std::chrono::milliseconds(5000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exchange.setRepeatCount(c.repeatCount);
        line.setExitByTime(c.exitByTime);
        if (c.byteGapMs == 0) {
            line.silence();
        } else {
            const Bytes full = answer(exchange.seqNumber(), 74, Bytes(200, 'x'));
            ScriptedConnector::Reply reply;
            // 1000 single bytes, each after the row's gap. At 200 ms that is 200 s of SYNs and at
            // 900 ms it is 900 s of bytes, both far past the limit.
            for (std::size_t i = 0; i < 1000; ++i) {
                reply.push_back(
                    {Bytes{c.synOnly ? frame::kSyn : full[i % full.size()]}, c.byteGapMs});
            }
            reply.push_back({full, c.byteGapMs});
            line.reply(reply);
        }
        const std::uint64_t before = line.now();
        EXPECT_FALSE(run(74));
        EXPECT_EQ(code(), -6);
        EXPECT_TRUE(output().empty());
        EXPECT_LE(line.now() - before, 5000u);
        EXPECT_GE(line.now() - before, 4000u);
        // Drops whatever the line still holds, so the next row starts empty.
        line.clearIOBuffers();
    }
}

TEST_F(ExchangeTest, ALinkThatAnswersEmptyAtOnceIsNotAskedInATightLoop) {
    // A transport that comes back with nothing without waiting, measured on
    // the real clock.
    class InstantLine : public ScriptedConnector {
    public:
        // Counts every read the exchange makes on the silent line.
        bool readByte(std::uint8_t& b, std::uint32_t& count) override {
            ++reads;
            return ScriptedConnector::readByte(b, count);
        }
        int reads = 0;
    } instant;
    // A zero read timeout makes each read come back empty at once. The 300 ms line deadline then
    // ends the command.
    instant.setReadTimeout(0);
    instant.setExitByTimeValue(300);
    instant.silence();
    exchange.setRS232(&instant);
    exchange.setTickSource({});
    exchange.setRepeatCount(1);
    EXPECT_FALSE(run(74));
    EXPECT_EQ(code(), -6);
    // About one read per pause; a spinning loop makes hundreds of thousands.
    EXPECT_LE(instant.reads, 300 / kEmptyReadPause.count() + 5);
}

TEST_F(ExchangeTest, OversizedRequestIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        TPacketFormat format;
        std::size_t size;
        bool accepted;
    } cases[] = {
        {TPacketFormat::protocol_Type2, 65493, true},
        {TPacketFormat::protocol_Type2, 65494, false},
        {TPacketFormat::protocol_Type1, 219, true},
        {TPacketFormat::protocol_Type1, 220, false},
    };
    exchange.setRepeatCount(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.format) << " " << c.size);
        lowLevel.setProtocolType(c.format);
        line.silence();
        const std::size_t writesBefore = line.writes().size();
        const std::uint8_t seqBefore = exchange.seqNumber();
        // The result is not checked: accepted rows still fail on the silent line, but only after
        // writing one whole request.
        run(107, Bytes(c.size, 'A'));
        if (c.accepted) {
            ASSERT_EQ(line.writes().size(), writesBefore + 1);
            EXPECT_EQ(line.writes().back().size(), frame::requestLayout(c.format, c.size).total());
        } else {
            // -9 is reported before any write, and SEQ stays where it was.
            EXPECT_EQ(code(), -9);
            EXPECT_EQ(line.writes().size(), writesBefore);
            EXPECT_EQ(exchange.seqNumber(), seqBefore);
        }
    }
}

TEST_F(ExchangeTest, LargeAnswerIsReadWhole) {
    Bytes data(60000);
    // i * 7 cut to a byte cycles through all 256 values, because 7 and 256 share no factor. For
    // example, i = 37 gives 259, which is stored as 3.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    line.reply(answer(0x20, 125, data));
    // 60000 request bytes stay under the 65493 limit for Type2.
    ASSERT_TRUE(run(125, Bytes(60000, 'q')));
    EXPECT_EQ(output(), data);
}

TEST_F(ExchangeTest, Cp1251VariantKeepsTheTextApart) {
    const Bytes text{0xC0, 0xE1, '\t', 0xD0};  // "Аб\tР" in code page 1251
    line.reply(answer(0x20, 90, text));
    // tv_cp1251 routes the answer text to the cp1251 outputs and leaves output() empty.
    ASSERT_TRUE(run(90, {}, TTextVariant::tv_cp1251));
    EXPECT_EQ(exchange.AnsiTextOutput_cp1251(), text);
    // The cp1251 bytes come back as UTF-8 text.
    EXPECT_EQ(exchange.text_Output_1251(), "\u0410\u0431\t\u0420");
    EXPECT_TRUE(output().empty());

    // The other variant keeps the bytes for the device code page.
    exchange.setCodePage(1250);
    line.reply(answer(0x21, 90, Bytes{0x8A, 'x'}));
    ASSERT_TRUE(run(90));
    EXPECT_EQ(exchange.text_Output(), "\u0160x");
    EXPECT_TRUE(exchange.AnsiTextOutput_cp1251().empty());
    exchange.setMisc(nullptr);
    // Without a misc component, text_Output gives an empty string.
    EXPECT_EQ(exchange.text_Output(), "");
}

}  // namespace
}  // namespace tessel
