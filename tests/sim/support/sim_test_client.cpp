/*
 * Implements the test host: request() encodes parameters in code page 1251 and frames them,
 * exchange() stamps the current SEQ and advances it, and repeat() resends the last frame.
 * readAnswer() reads one byte at a time with a per-byte timeout, counting SYN, stopping on NAK,
 * and handing everything from the preamble onward to the codec's answer parser. Answer turns the
 * parsed data back into text and TAB-separated fields for the checks. A failed send or a closed
 * stream becomes Answer::Kind::closed, and a byte that comes too late becomes timeout.
 */
#include "sim_test_client.h"

#include <stdexcept>

#include "errors/error_codes.h"
#include "link/answer_parser.h"
#include "link/frame.h"
#include "support/stream_io.h"
#include "util/code_page.h"

namespace tessel::sim::test {

std::string Answer::text() const {
    return decodeCodePage(data, kCodePage1251);
}

std::vector<std::string> Answer::fields() const {
    std::vector<std::string> fields;
    const std::string t = text();
    std::size_t start = 0;
    // For "0 TAB 10.00 TAB" the fields are "0" and "10.00": the loop ends once start passes the
    // last TAB, so no empty field follows, while two TABs in a row still yield an empty field
    // between them.
    while (start < t.size()) {
        const std::size_t tab = t.find('\t', start);
        if (tab == std::string::npos) {
            fields.push_back(t.substr(start));
            break;
        }
        fields.push_back(t.substr(start, tab - start));
        start = tab + 1;
    }
    return fields;
}

std::int32_t Answer::code() const {
    const auto f = fields();
    // A field 0 that is not a number makes std::stoi throw instead of returning a code.
    if (kind != Kind::answer || f.empty()) return 1;
    return std::stoi(f[0]);
}

TestClient TestClient::tcp(std::uint16_t port, TPacketFormat format) {
    const int fd = tessel::test::connectLoopback(port);
    if (fd < 0) throw std::runtime_error("cannot connect to the simulator");
    return TestClient(fd, format);
}

TestClient::TestClient(TestClient&& other) noexcept
    : fd_(other.fd_),
      format_(other.format_),
      seq_(other.seq_),
      lastRequest_(std::move(other.lastRequest_)) {
    // The moved-from client gets -1 so its destructor leaves the stream open for this one.
    other.fd_ = -1;
}

TestClient::~TestClient() {
    if (fd_ >= 0) tessel::test::closeStream(fd_);
}

Bytes TestClient::request(std::uint8_t seq, std::uint16_t command,
                          std::string_view parameters) const {
    const Bytes data = encodeCodePage(parameters, kCodePage1251);
    Bytes out(frame::requestLayout(format_, data.size()).total());
    // The buffer is sized from the request layout, then cut to the byte count buildRequest
    // reports.
    out.resize(frame::buildRequest(format_, seq, command, data, out));
    return out;
}

bool TestClient::send(ByteView bytes) {
    return tessel::test::writeAll(fd_, bytes.data(), bytes.size());
}

Answer TestClient::exchange(std::uint16_t command, std::string_view parameters) {
    lastRequest_ = request(seq_, command, parameters);
    // SEQ moves on before sending, so repeat() resends the old SEQ while the next exchange uses
    // the new one.
    seq_ = frame::nextSeq(format_, seq_);
    return repeat();
}

Answer TestClient::repeat() {
    // A failed write is reported as closed without trying to read.
    if (!send(lastRequest_)) {
        Answer closed;
        closed.kind = Answer::Kind::closed;
        return closed;
    }
    return readAnswer();
}

bool TestClient::readByte(std::uint8_t& byte, int timeoutMs, bool& closed) {
    if (!tessel::test::waitReadable(fd_, std::chrono::milliseconds(timeoutMs))) return false;
    const long n = tessel::test::readSome(fd_, &byte, 1);
    // Both a timeout and a closed stream return false; closed tells the caller which one happened.
    closed = n <= 0;
    return n == 1;
}

Bytes TestClient::readAll(int timeoutMs) {
    Bytes bytes;
    std::uint8_t b;
    bool closed = false;
    while (readByte(b, timeoutMs, closed)) bytes.push_back(b);
    return bytes;
}

Answer TestClient::readAnswer(int byteTimeoutMs) {
    Answer a;
    bool closed = false;
    auto next = [&](std::uint8_t& b) {
        if (!readByte(b, byteTimeoutMs, closed)) return false;
        a.received.push_back(b);
        return true;
    };
    auto fail = [&] {
        a.kind = closed ? Answer::Kind::closed : Answer::Kind::timeout;
        return a;
    };
    std::uint8_t b = 0;
    for (;;) {
        if (!next(b)) return fail();
        if (b == frame::kSyn) {
            ++a.syns;
            continue;
        }
        if (b == frame::kNak) {
            a.kind = Answer::Kind::nak;
            return a;
        }
        // Any other byte is skipped but stays in received.
        if (b == frame::kPreamble) break;
    }
    // Whatever SEQ and command come are kept for the test to judge.
    frame::AnswerParser parser(format_);
    parser.start(std::nullopt);
    // The loop above has already taken the preamble off the stream, so it is fed to the parser
    // first.
    auto result = parser.feed(b);
    while (result == frame::AnswerParser::Result::needMore) {
        if (!next(b)) return fail();
        result = parser.feed(b);
    }
    // Copied on every parser result, so a bad-checksum or malformed answer still carries what the
    // parser read.
    a.seq = parser.seq();
    a.command = parser.command();
    a.data.assign(parser.data().begin(), parser.data().end());
    a.status.assign(parser.status().begin(), parser.status().end());
    if (result == frame::AnswerParser::Result::answer) {
        a.kind = Answer::Kind::answer;
    } else {
        a.kind = parser.error() == err::kIncorrectChecksum ? Answer::Kind::badChecksum
                                                           : Answer::Kind::malformed;
    }
    return a;
}

}  // namespace tessel::sim::test
