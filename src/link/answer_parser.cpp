/*
 * Implements the answer parser as a state machine over Stage. Each byte advances at most one
 * field, and LEN, CMD and BCC are gathered in field_ until their width is reached. The 16-bit sum
 * of every byte from LEN through the postamble is compared with BCC at the end. Any mismatch moves
 * the stage to done with an error code. start must be called before each answer. The slice feed
 * passes single bytes to the byte feed, except in the data stage, where it copies the whole run at
 * once.
 */
#include "link/answer_parser.h"

#include <algorithm>

#include "errors/error_codes.h"
#include "link/frame.h"

namespace tessel::frame {

// The data buffer gets kBufferSize (65,536) bytes once. That holds any data length a 16-bit LEN
// can give, so feeding never allocates.
AnswerParser::AnswerParser(TPacketFormat format) : format_(format), data_(kBufferSize) {}

void AnswerParser::start(std::optional<Expected> expected) {
    expected_ = expected;
    // Only the bytes the previous answer filled are zeroed, which keeps start cheap after a short
    // answer.
    std::fill(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(dataReceived_), 0);
    dataReceived_ = 0;
    status_.fill(0);
    statusReceived_ = 0;
    fieldReceived_ = 0;
    sum_ = 0;
    seq_ = 0;
    command_ = 0;
    error_ = 0;
    stage_ = Stage::preamble;
}

AnswerParser::Part AnswerParser::part() const {
    switch (stage_) {
        case Stage::preamble:
        case Stage::length:
        case Stage::seq:
        case Stage::command:
            return Part::header;
        case Stage::data:
            return Part::data;
        default:
            return Part::footer;
    }
}

AnswerParser::Result AnswerParser::fail(std::int32_t code) {
    error_ = code;
    stage_ = Stage::done;
    return Result::failed;
}

bool AnswerParser::collect(std::uint8_t byte, std::uint16_t& value) {
    field_[fieldReceived_++] = byte;
    // BCC is a four-byte word in both variants, while LEN and CMD are a single byte in Type1.
    const std::size_t width = stage_ == Stage::bcc ? kWordSize : fieldWidth(format_);
    if (fieldReceived_ < width) return false;
    value = width == kWordSize ? decodeWord(field_.data()) : field_[0];
    fieldReceived_ = 0;
    return true;
}

void AnswerParser::enterData() {
    // With no data the stage goes straight to the separator. A data stage of length 0 would store
    // the separator as data, because its end test only runs after a byte is stored.
    stage_ = dataLength_ > 0 ? Stage::data : Stage::separator;
}

std::size_t AnswerParser::needed() const {
    const std::size_t width = fieldWidth(format_);
    const std::size_t status = statusByteCount(format_);
    // Separator, status, postamble, BCC and terminator.
    const std::size_t footer = 1 + status + 1 + kWordSize + 1;
    // Example: the footer is 1 + 6 + 1 + 4 + 1 = 13 bytes in Type1 and 15 in Type2. So at the
    // length stage with no LEN byte yet, a Type1 answer needs at least 1 + 1 + 1 + 13 = 16 more
    // bytes and a Type2 answer 4 + 1 + 4 + 15 = 24.
    switch (stage_) {
        case Stage::preamble:
            return 1;
        case Stage::length:
            // The rest of LEN and the shortest frame it can announce.
            return width - fieldReceived_ + 1 + width + footer;
        case Stage::seq:
            return 1 + width + dataLength_ + footer;
        case Stage::command:
            return width - fieldReceived_ + dataLength_ + footer;
        case Stage::data:
            return dataLength_ - dataReceived_ + footer;
        case Stage::separator:
            return footer;
        case Stage::status:
            // footer still counts the separator, which is already taken, hence the extra 1.
            return footer - 1 - statusReceived_;
        case Stage::postamble:
            return 1 + kWordSize + 1;
        case Stage::bcc:
            return kWordSize - fieldReceived_ + 1;
        case Stage::terminator:
            return 1;
        case Stage::done:
            break;
    }
    return 0;
}

AnswerParser::Result AnswerParser::feed(ByteView bytes, std::size_t& used) {
    used = 0;
    Result result = Result::needMore;
    while (used < bytes.size() && result == Result::needMore) {
        if (stage_ != Stage::data) {
            result = feed(bytes[used++]);
            continue;
        }
        // The data field, the bulk of a long answer, in one run.
        const std::size_t n = std::min(bytes.size() - used, dataLength_ - dataReceived_);
        // The run is summed in a local and stored in sum_ once; the 16-bit wrap gives the same
        // total as summing byte by byte.
        std::uint16_t sum = sum_;
        for (std::size_t i = 0; i < n; ++i) sum = static_cast<std::uint16_t>(sum + bytes[used + i]);
        sum_ = sum;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(used), n,
                    data_.begin() + static_cast<std::ptrdiff_t>(dataReceived_));
        used += n;
        dataReceived_ += n;
        // n stops at the end of the data, so the next turn of the loop hands the separator to the
        // byte feed.
        if (dataReceived_ == dataLength_) stage_ = Stage::separator;
    }
    return result;
}

AnswerParser::Result AnswerParser::feed(std::uint8_t byte) {
    // After answer or failed, every byte is refused until the next start.
    if (stage_ == Stage::done) return Result::failed;
    if (stage_ == Stage::preamble) {
        // Bytes before SOH are skipped without failing, so noise ahead of the answer is ignored.
        // The preamble itself is never summed.
        if (byte == kPreamble) stage_ = Stage::length;
        return Result::needMore;
    }
    // BCC and terminator are outside the sum.
    if (stage_ != Stage::bcc && stage_ != Stage::terminator) {
        sum_ = static_cast<std::uint16_t>(sum_ + byte);
    }
    std::uint16_t value = 0;
    switch (stage_) {
        case Stage::length:
            if (!collect(byte, value)) return Result::needMore;
            // Not checked: the length wraps in the width of its field, as the register's does.
            dataLength_ = format_ == TPacketFormat::protocol_Type2
                              ? static_cast<std::uint16_t>(value - answerLengthBase(format_))
                              : static_cast<std::uint8_t>(value - answerLengthBase(format_));
            // Example: in Type1 the base is 0x20 + 11 = 43, so LEN 50 gives 7 data bytes. In Type2
            // the base is 0x20 + 19 = 51, so LEN 51 gives none, and enterData later skips the data
            // stage.
            stage_ = Stage::seq;
            return Result::needMore;
        case Stage::seq:
            seq_ = byte;
            // An answer to another request fails as soon as its SEQ arrives, before CMD is read.
            if (expected_ && byte != expected_->seq) return fail(err::kMissingSeq);
            stage_ = Stage::command;
            return Result::needMore;
        case Stage::command:
            if (!collect(byte, value)) return Result::needMore;
            command_ = value;
            if (expected_ && value != expected_->command) return fail(err::kAnswerNotByProtocol);
            enterData();
            return Result::needMore;
        case Stage::data:
            data_[dataReceived_++] = byte;
            if (dataReceived_ == dataLength_) stage_ = Stage::separator;
            return Result::needMore;
        case Stage::separator:
            if (byte != kSeparator) return fail(err::kMissingEot);
            stage_ = Stage::status;
            return Result::needMore;
        case Stage::status:
            status_[statusReceived_++] = byte;
            if (statusReceived_ == statusByteCount(format_)) stage_ = Stage::postamble;
            return Result::needMore;
        case Stage::postamble:
            if (byte != kPostamble) return fail(err::kMissingEnq);
            stage_ = Stage::bcc;
            return Result::needMore;
        case Stage::bcc:
            if (!collect(byte, value)) return Result::needMore;
            // sum_ now holds every byte from LEN through the postamble; the BCC bytes were kept
            // out of it above.
            if (value != sum_) return fail(err::kIncorrectChecksum);
            stage_ = Stage::terminator;
            return Result::needMore;
        default:  // the terminator
            if (byte != kTerminator) return fail(err::kMissingEtx);
            stage_ = Stage::done;
            // Only the terminator yields answer; part() then reports footer and needed() returns
            // 0.
            return Result::answer;
    }
}

}  // namespace tessel::frame
