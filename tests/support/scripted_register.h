#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "link/protocol_types.h"
#include "link/request_parser.h"
#include "support/loopback_listener.h"
#include "support/pty_pair.h"
#include "util/bytes.h"

namespace tessel::test {

// A register that answers each request frame as its script says, on a
// loopback TCP port (one connection after another) or on the master side of
// a pseudo-terminal standing in for a serial line. It records every request
// it parsed, in wire order.
class ScriptedRegister {
public:
    struct Request {
        std::uint8_t seq = 0;
        std::uint16_t command = 0;
        Bytes data;
    };
    struct Reply {
        // Nak: a single NAK byte instead of an answer.
        enum class Kind { Answer, Silent, Nak, Close } kind = Kind::Answer;
        Bytes data;
        Bytes status;  // empty: every status byte 0x80
    };
    using Script = std::function<Reply(const Request&)>;

    enum class Line { Tcp, Serial };

    explicit ScriptedRegister(TPacketFormat format, Line line = Line::Tcp);
    ~ScriptedRegister();
    ScriptedRegister(const ScriptedRegister&) = delete;
    ScriptedRegister& operator=(const ScriptedRegister&) = delete;

    // The loopback port (Line::Tcp).
    std::uint16_t port() const;
    // The serial line's device path (Line::Serial).
    const std::string& portName() const;
    void setScript(Script script);
    std::vector<Request> requests() const;
    // Forgets the requests recorded so far, for a register serving many runs.
    void clearRequests();
    std::vector<std::uint16_t> commands() const;
    // Bytes received that did not form a well-formed request frame.
    std::size_t strayBytes() const;

    static Reply answer(std::string_view text);
    static Reply answerBytes(Bytes data);
    static Reply of(Reply::Kind kind);

private:
    void serve();
    void serveConnection(int fd);
    // Feeds one byte to the parser and answers a request it completes;
    // false when the script closes the connection.
    bool consume(int fd, frame::RequestParser& parser, std::uint8_t byte);

    TPacketFormat fFormat;
    std::optional<LoopbackListener> fListener;
    // Its slave side stays open, so the line never hangs up while the
    // connector reopens it.
    std::optional<PtyPair> fPty;
    std::atomic<bool> fStop{false};
    mutable std::mutex fMutex;
    Script fScript;
    std::vector<Request> fRequests;
    std::size_t fStray = 0;
    std::thread fThread;
};

}  // namespace tessel::test
