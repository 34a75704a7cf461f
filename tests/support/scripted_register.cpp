/*
 * Runs a fake register on its own thread: serve accepts loopback connections one after another, or
 * takes the pseudo-terminal master, and serveConnection feeds every byte it reads to a fresh
 * request parser. Each complete frame is recorded and handed to the current script, whose reply
 * decides what goes back. The mutex guards the script, the recorded requests and the stray count,
 * which test threads read while the thread runs; fStop ends every loop within one poll period.
 */
#include "scripted_register.h"

#include "link/frame.h"
#include "link/request_parser.h"
#include "support/stream_io.h"

namespace tessel::test {
namespace {

// Each wait lasts at most this long, so the loops look at fStop often.
constexpr std::chrono::milliseconds kPoll{20};

bool sendBytes(int fd, const Bytes& bytes) {
    return writeAll(fd, bytes.data(), bytes.size());
}

}  // namespace

ScriptedRegister::ScriptedRegister(TPacketFormat format, Line line) : fFormat(format) {
    if (line == Line::Tcp) {
        fListener.emplace();
    } else {
        fPty.emplace();
    }
    fScript = [](const Request&) { return answer("0"); };
    // The thread starts last, once the line and the default script exist.
    fThread = std::thread([this] { serve(); });
}

ScriptedRegister::~ScriptedRegister() {
    fStop = true;
    fThread.join();
}

std::uint16_t ScriptedRegister::port() const {
    return fListener ? fListener->port() : 0;
}

const std::string& ScriptedRegister::portName() const {
    // A static empty string gives the TCP case a reference to return.
    static const std::string none;
    return fPty ? fPty->slavePath() : none;
}

void ScriptedRegister::setScript(Script script) {
    std::lock_guard lock(fMutex);
    fScript = std::move(script);
}

std::vector<ScriptedRegister::Request> ScriptedRegister::requests() const {
    std::lock_guard lock(fMutex);
    return fRequests;
}

void ScriptedRegister::clearRequests() {
    std::lock_guard lock(fMutex);
    fRequests.clear();
}

std::vector<std::uint16_t> ScriptedRegister::commands() const {
    std::vector<std::uint16_t> out;
    for (const Request& r : requests()) out.push_back(r.command);
    return out;
}

std::size_t ScriptedRegister::strayBytes() const {
    std::lock_guard lock(fMutex);
    return fStray;
}

ScriptedRegister::Reply ScriptedRegister::answer(std::string_view text) {
    Reply r;
    r.data.assign(text.begin(), text.end());
    return r;
}

ScriptedRegister::Reply ScriptedRegister::answerBytes(Bytes data) {
    Reply r;
    r.data = std::move(data);
    return r;
}

ScriptedRegister::Reply ScriptedRegister::of(Reply::Kind kind) {
    Reply r;
    r.kind = kind;
    return r;
}

void ScriptedRegister::serve() {
    if (fPty) {
        serveConnection(fPty->master());
        return;
    }
    while (!fStop) {
        const int fd = fListener->accept(kPoll);
        if (fd < 0) continue;
        serveConnection(fd);
        closeStream(fd);
    }
}

void ScriptedRegister::serveConnection(int fd) {
    frame::RequestParser parser(fFormat);
    std::uint8_t buffer[4096];
    while (!fStop) {
        if (!waitReadable(fd, kPoll)) continue;
        const long n = readSome(fd, buffer, sizeof buffer);
        // A count of zero or below, kNobodyOnLine included, ends the connection.
        if (n <= 0) return;
        for (const std::uint8_t b : ByteView(buffer, static_cast<std::size_t>(n))) {
            if (!consume(fd, parser, b)) return;
        }
    }
}

bool ScriptedRegister::consume(int fd, frame::RequestParser& parser, std::uint8_t byte) {
    const bool inFrame = parser.inFrame();
    const auto result = parser.feed(byte);
    if (result == frame::RequestParser::Result::needMore) {
        // A byte the parser drops outside any frame is stray; one that opens a frame is not.
        if (!inFrame && !parser.inFrame()) {
            std::lock_guard lock(fMutex);
            ++fStray;
        }
        return true;
    }
    if (result == frame::RequestParser::Result::broken) {
        std::lock_guard lock(fMutex);
        fStray += parser.request().raw.size();
        return true;
    }
    const Request request{parser.request().seq, parser.request().command, parser.request().data};
    // The script is copied and then called outside the lock, so it may call requests() without
    // locking the mutex twice.
    Script script;
    {
        std::lock_guard lock(fMutex);
        fRequests.push_back(request);
        script = fScript;
    }
    Reply reply = script(request);
    switch (reply.kind) {
        case Reply::Kind::Close:
            // Returning false ends serveConnection; on TCP the socket is then closed and the next
            // connection is accepted.
            return false;
        case Reply::Kind::Silent:
            return true;
        case Reply::Kind::Nak:
            return sendBytes(fd, Bytes{frame::kNak});
        default:
            break;
    }
    Bytes status = reply.status;
    if (status.empty()) status.assign(frame::statusByteCount(fFormat), 0x80);
    return sendBytes(fd,
                     frame::buildAnswer(fFormat, request.seq, request.command, reply.data, status));
}

}  // namespace tessel::test
