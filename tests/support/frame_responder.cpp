/*
 * Runs a scripted register on one background thread: bytes from a stream go into a protocol_Type2
 * request parser, each complete request is recorded under the mutex and passed to the script, and
 * the script's reply is written back. Over a listener, connections are accepted and served one
 * after another, each closed when its stream ends. The destructor sets the stop flag and joins the
 * thread, and every wait polls at kPoll so the stop is noticed promptly.
 */
#include "frame_responder.h"

#include "link/frame.h"
#include "link/request_parser.h"
#include "loopback_listener.h"
#include "support/stream_io.h"

namespace tessel::test {
namespace {

constexpr std::chrono::milliseconds kPoll{20};  // how soon a stop request is noticed

// How long a repeating reply goes on at most: the responder stops by itself.
constexpr std::chrono::seconds kLongestRepeat{60};

}  // namespace

ResponderReply answerFrame(const RequestFrame& request, const Bytes& data) {
    const Bytes status(8, 0x80);
    return {frame::buildAnswer(TPacketFormat::protocol_Type2, request.seq, request.command, data,
                               status),
            false};
}

ResponderReply echoAnswer(const RequestFrame& request) {
    // For request data "# TAB" the answer data is "0 TAB # TAB".
    Bytes data{'0', '\t'};
    data.insert(data.end(), request.data.begin(), request.data.end());
    return answerFrame(request, data);
}

FrameResponder::FrameResponder(int streamFd, ResponderScript script)
    : fScript(std::move(script)), fThread([this, streamFd] { serveStream(streamFd); }) {}

// The listener is captured by reference and must outlive the responder.
FrameResponder::FrameResponder(const LoopbackListener& listener, ResponderScript script)
    : fScript(std::move(script)), fThread([this, &listener] { serveListener(listener); }) {}

FrameResponder::~FrameResponder() {
    fStop = true;
    fThread.join();
}

std::vector<RequestFrame> FrameResponder::requests() const {
    std::lock_guard lock(fMutex);
    return fRequests;
}

void FrameResponder::serveStream(int fd) {
    frame::RequestParser parser(TPacketFormat::protocol_Type2);
    std::uint8_t chunk[4096];
    while (!fStop) {
        if (!waitReadable(fd, kPoll)) continue;
        const long n = readSome(fd, chunk, sizeof chunk);
        // kNobodyOnLine is treated as no data yet and polling goes on; zero or any other negative
        // count ends the stream.
        if (n == kNobodyOnLine) continue;
        if (n <= 0) return;
        for (const std::uint8_t b : ByteView(chunk, static_cast<std::size_t>(n))) {
            // The parser lives across reads, so a frame split over several chunks is still put
            // together.
            if (parser.feed(b) != frame::RequestParser::Result::request) continue;
            const RequestFrame request{parser.request().seq, parser.request().command,
                                       parser.request().data};
            {
                // Locked because requests() copies the list from the test's thread.
                std::lock_guard lock(fMutex);
                fRequests.push_back(request);
            }
            const ResponderReply reply = fScript(request);
            // Serving ends when the client is gone or the script asks to hang up; any bytes after
            // that request in the same chunk are not parsed.
            if (!sendReply(fd, reply) || reply.hangUp) return;
        }
    }
}

bool FrameResponder::sendReply(int fd, const ResponderReply& reply) {
    // An empty reply is silence: nothing is written and the link stays up.
    if (reply.bytes.empty()) return true;
    if (reply.pace.count() == 0 && !reply.repeat) {
        return writeAll(fd, reply.bytes.data(), reply.bytes.size());
    }
    const auto until = std::chrono::steady_clock::now() + kLongestRepeat;
    do {
        for (const std::uint8_t b : reply.bytes) {
            // Checked before each byte, so a stop or the one-minute cap cuts a paced or repeating
            // reply short and is reported as the client being gone.
            if (fStop || std::chrono::steady_clock::now() >= until) return false;
            if (!writeAll(fd, &b, 1)) return false;
            std::this_thread::sleep_for(reply.pace);
        }
    } while (reply.repeat);
    return true;
}

void FrameResponder::serveListener(const LoopbackListener& listener) {
    while (!fStop) {
        const int fd = listener.accept(kPoll);
        // When no connection arrives within kPoll, the loop goes back to check fStop.
        if (fd < 0) continue;
        serveStream(fd);
        closeStream(fd);
    }
}

}  // namespace tessel::test
