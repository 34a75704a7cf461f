#include "frame_responder.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "link/frame.h"
#include "link/request_parser.h"
#include "loopback_listener.h"

namespace tessel::test {
namespace {

constexpr int kPollMs = 20;  // how soon a stop request is noticed

// How long a repeating reply goes on at most: the responder stops by itself.
constexpr std::chrono::seconds kLongestRepeat{60};

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        // send, so a client that has gone cannot kill the test with SIGPIPE.
        ssize_t n = ::send(fd, bytes + done, count - done, MSG_NOSIGNAL);
        if (n < 0 && errno == ENOTSOCK) n = ::write(fd, bytes + done, count - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

ResponderReply answerFrame(const RequestFrame& request, const Bytes& data) {
    const Bytes status(8, 0x80);
    return {frame::buildAnswer(TPacketFormat::protocol_Type2, request.seq, request.command, data,
                               status),
            false};
}

ResponderReply echoAnswer(const RequestFrame& request) {
    Bytes data{'0', '\t'};
    data.insert(data.end(), request.data.begin(), request.data.end());
    return answerFrame(request, data);
}

FrameResponder::FrameResponder(int streamFd, ResponderScript script)
    : fScript(std::move(script)), fThread([this, streamFd] { serveStream(streamFd); }) {}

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
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) <= 0) continue;
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0) {
            // A pseudo-terminal master reads EIO while no one holds the port.
            if (p.revents & POLLHUP)
                std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
            if (n == 0 || errno != EIO) return;
            continue;
        }
        for (const std::uint8_t b : ByteView(chunk, static_cast<std::size_t>(n))) {
            if (parser.feed(b) != frame::RequestParser::Result::request) continue;
            const RequestFrame request{parser.request().seq, parser.request().command,
                                       parser.request().data};
            {
                std::lock_guard lock(fMutex);
                fRequests.push_back(request);
            }
            const ResponderReply reply = fScript(request);
            if (!sendReply(fd, reply) || reply.hangUp) return;
        }
    }
}

bool FrameResponder::sendReply(int fd, const ResponderReply& reply) {
    if (reply.bytes.empty()) return true;
    if (reply.pace.count() == 0 && !reply.repeat) {
        return writeAll(fd, reply.bytes.data(), reply.bytes.size());
    }
    const auto until = std::chrono::steady_clock::now() + kLongestRepeat;
    do {
        for (const std::uint8_t b : reply.bytes) {
            if (fStop || std::chrono::steady_clock::now() >= until) return false;
            if (!writeAll(fd, &b, 1)) return false;
            std::this_thread::sleep_for(reply.pace);
        }
    } while (reply.repeat);
    return true;
}

void FrameResponder::serveListener(const LoopbackListener& listener) {
    while (!fStop) {
        const int fd = listener.accept(std::chrono::milliseconds(kPollMs));
        if (fd < 0) continue;
        serveStream(fd);
        ::close(fd);
    }
}

}  // namespace tessel::test
