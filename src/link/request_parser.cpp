/*
 * Parses request frames one byte at a time with a stage machine: SOH, length, sequence byte,
 * command, data, postamble, a checksum word, terminator. Every frame byte is kept in raw. The
 * bytes from the length through the postamble are summed modulo 65536 and checked against the BCC
 * word. Any inconsistency answers broken through fail, which goes back to hunting for SOH. A
 * complete frame answers request and stays in request() until the next SOH overwrites it.
 */
#include "link/request_parser.h"

#include "link/frame.h"

namespace tessel::frame {

// Only the following bytes are searched for a new SOH; bytes already taken into the broken frame
// are not scanned again.
RequestParser::Result RequestParser::fail() {
    stage_ = Stage::preamble;
    return Result::broken;
}

// Whether a frame was under way is read before the stage is reset.
bool RequestParser::abandon() {
    const bool had = inFrame();
    stage_ = Stage::preamble;
    return had;
}

void RequestParser::enterData() {
    // A frame without data skips the data stage, which ends only on reaching dataLength_ bytes and
    // so would never end at zero.
    stage_ = dataLength_ > 0 ? Stage::data : Stage::postamble;
}

RequestParser::Result RequestParser::feed(std::uint8_t byte) {
    const bool type2 = format_ == TPacketFormat::protocol_Type2;
    switch (stage_) {
        case Stage::preamble:
            // Anything before SOH is line noise and is ignored.
            if (byte != kPreamble) return Result::needMore;
            // The previous request, still readable through request(), is overwritten here.
            request_ = Request{};
            request_.raw.push_back(byte);
            field_.clear();
            sum_ = 0;
            stage_ = Stage::length;
            return Result::needMore;
        case Stage::terminator:
            request_.raw.push_back(byte);
            stage_ = Stage::preamble;
            // Right or wrong, the parser is back at the preamble, so the next frame may begin at
            // the very next byte.
            return byte == kTerminator ? Result::request : Result::broken;
        default:
            break;
    }
    request_.raw.push_back(byte);
    // BCC bytes stay out of the sum; the cast wraps it, e.g. 0xFFFF plus 0x02 gives 0x0001.
    if (stage_ != Stage::bcc) sum_ = static_cast<std::uint16_t>(sum_ + byte);
    switch (stage_) {
        case Stage::length: {
            field_.push_back(byte);
            if (field_.size() < fieldWidth(format_)) return Result::needMore;
            // LEN covers the fixed overhead as well as the data: with a base of 10, LEN 14 means 4
            // data bytes, and a LEN below the base cannot be a frame.
            const std::size_t len = type2 ? decodeWord(field_.data()) : field_[0];
            const std::size_t overhead = requestLengthBase(format_);
            if (len < overhead) return fail();
            dataLength_ = len - overhead;
            field_.clear();
            stage_ = Stage::seq;
            return Result::needMore;
        }
        case Stage::seq:
            request_.seq = byte;
            stage_ = Stage::command;
            return Result::needMore;
        case Stage::command:
            field_.push_back(byte);
            if (field_.size() < fieldWidth(format_)) return Result::needMore;
            request_.command = type2 ? decodeWord(field_.data()) : field_[0];
            field_.clear();
            enterData();
            return Result::needMore;
        case Stage::data:
            request_.data.push_back(byte);
            if (request_.data.size() == dataLength_) stage_ = Stage::postamble;
            return Result::needMore;
        case Stage::postamble:
            // A wrong LEN shows up here: the byte at the postamble's place is data.
            if (byte != kPostamble) return fail();
            stage_ = Stage::bcc;
            return Result::needMore;
        case Stage::bcc:
            field_.push_back(byte);
            // BCC is a full word in every format, unlike LEN and CMD whose width depends on the
            // format.
            if (field_.size() < kWordSize) return Result::needMore;
            if (decodeWord(field_.data()) != sum_) return fail();
            stage_ = Stage::terminator;
            return Result::needMore;
        default:
            return fail();
    }
}

}  // namespace tessel::frame
