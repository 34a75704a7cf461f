#pragma once

// The host's side of the framing: reads one answer a byte at a time and
// checks every field the moment it is complete, so a caller that reads with
// deadlines stops at the first wrong byte. It allocates only when built.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "link/protocol_types.h"
#include "util/bytes.h"

namespace tessel::frame {

class AnswerParser {
public:
    enum class Result { needMore, answer, failed };
    // The part of the frame the next byte belongs to.
    enum class Part { header, data, footer };
    // The request an answer must belong to.
    struct Expected {
        std::uint8_t seq = 0;
        std::uint16_t command = 0;
    };

    explicit AnswerParser(TPacketFormat format);
    // Takes effect at the next start.
    void setFormat(TPacketFormat format) { format_ = format; }

    // Waits for the preamble of a new answer; bytes before it are skipped.
    // Without an expectation any SEQ and command are taken.
    void start(std::optional<Expected> expected);
    // After `failed` the reason is in error(). After `answer` or `failed` the
    // parser takes no more bytes until the next start.
    Result feed(std::uint8_t byte);
    // Feeds a slice of bytes until the answer is whole or has failed, or the
    // slice is used up; used tells how many bytes it took.
    Result feed(ByteView bytes, std::size_t& used);
    // How many more bytes the answer needs at the least: the rest of the
    // frame once LEN is in, before that the rest of the shortest frame (no
    // data). A reader that asks for no more than this never takes a byte
    // past the answer.
    std::size_t needed() const;

    std::int32_t error() const { return error_; }
    Part part() const;
    std::uint8_t seq() const { return seq_; }
    std::uint16_t command() const { return command_; }
    // The data bytes received so far.
    ByteView data() const { return ByteView(data_.data(), dataReceived_); }
    // Every status slot; those not (yet) received are 0.
    const std::array<std::uint8_t, 8>& statusBytes() const { return status_; }
    ByteView status() const { return ByteView(status_.data(), statusReceived_); }

private:
    enum class Stage {
        preamble,
        length,
        seq,
        command,
        data,
        separator,
        status,
        postamble,
        bcc,
        terminator,
        done
    };

    Result fail(std::int32_t code);
    // Collects one byte of a LEN, CMD or BCC field; true once it is whole.
    bool collect(std::uint8_t byte, std::uint16_t& value);
    void enterData();

    TPacketFormat format_;
    std::optional<Expected> expected_;
    Stage stage_ = Stage::done;
    std::int32_t error_ = 0;
    std::array<std::uint8_t, 4> field_{};
    std::size_t fieldReceived_ = 0;
    std::uint16_t sum_ = 0;
    std::uint16_t dataLength_ = 0;
    std::uint8_t seq_ = 0;
    std::uint16_t command_ = 0;
    std::vector<std::uint8_t> data_;
    std::size_t dataReceived_ = 0;
    std::array<std::uint8_t, 8> status_{};
    std::size_t statusReceived_ = 0;
};

}  // namespace tessel::frame
