#pragma once

// The tool's exact traffic of one operation, and a raw client that replays
// it. A relay on loopback stands between the tool and an unpaced register
// and keeps every request frame the tool writes and the bytes the register
// sends back; the replay then writes the same frames to a paced register
// and reads each answer until its LEN says it is whole, nothing else. The
// wire limit of the operation counts both directions at ten bits a byte.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/frame.h"
#include "link/request_parser.h"
#include "loopback_socket.h"

namespace tessel::bench {

struct RecordedFrames {
    std::vector<Bytes> requests;
    std::uint64_t requestBytes = 0;
    std::uint64_t answerBytes = 0;

    // Seconds both directions take at `baud`, ten bits a byte, with the
    // register's own time for each command.
    double wireLimit(int baud, int busyMs = 0) const {
        return static_cast<double>(requestBytes + answerBytes) * 10.0 / baud +
               static_cast<double>(requests.size()) * busyMs / 1000.0;
    }
};

// A one-connection relay to the register at `target` that records the
// traffic from mark() on.
class RecordingRelay {
public:
    explicit RecordingRelay(std::uint16_t target) {
        fListener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (::bind(fListener, reinterpret_cast<sockaddr*>(&a), size) != 0 ||
            ::listen(fListener, 1) != 0 ||
            ::getsockname(fListener, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
            std::fprintf(stderr, "relay: cannot listen on loopback\n");
            std::exit(1);
        }
        fPort = ntohs(a.sin_port);
        fThread = std::thread([this, target] {
            const int host = ::accept(fListener, nullptr, nullptr);
            const int device = connectLoopback(target);
            std::thread up([&] { pass(host, device, true); });
            pass(device, host, false);
            ::shutdown(device, SHUT_RDWR);
            up.join();
            ::close(host);
            ::close(device);
        });
    }
    ~RecordingRelay() {
        ::close(fListener);
        fThread.join();
    }
    RecordingRelay(const RecordingRelay&) = delete;
    RecordingRelay& operator=(const RecordingRelay&) = delete;

    std::uint16_t port() const { return fPort; }
    // What came before (the connection's identification) is not kept.
    void mark() {
        std::lock_guard lock(fMutex);
        fRecording = true;
        fFrames = {};
    }
    // Call once the tool has closed its connection.
    RecordedFrames frames() {
        std::lock_guard lock(fMutex);
        return fFrames;
    }

private:
    void pass(int from, int to, bool towardsRegister) {
        frame::RequestParser parser(TPacketFormat::protocol_Type2);
        std::uint8_t buffer[4096];
        for (ssize_t n; (n = ::recv(from, buffer, sizeof buffer, 0)) > 0;) {
            {
                std::lock_guard lock(fMutex);
                if (fRecording) note(buffer, static_cast<std::size_t>(n), towardsRegister, parser);
            }
            if (::send(to, buffer, static_cast<std::size_t>(n), MSG_NOSIGNAL) != n) break;
        }
        ::shutdown(to, SHUT_WR);
    }

    void note(const std::uint8_t* bytes, std::size_t count, bool towardsRegister,
              frame::RequestParser& parser) {
        if (!towardsRegister) {
            fFrames.answerBytes += count;
            return;
        }
        fFrames.requestBytes += count;
        for (std::size_t i = 0; i < count; ++i) {
            if (parser.feed(bytes[i]) == frame::RequestParser::Result::request)
                fFrames.requests.push_back(parser.request().raw);
        }
    }

    int fListener = -1;
    std::uint16_t fPort = 0;
    std::mutex fMutex;
    bool fRecording = false;
    RecordedFrames fFrames;
    std::thread fThread;
};

// Reads up to count bytes into out; exits the benchmark when none come.
inline std::size_t readSome(int fd, std::uint8_t* out, std::size_t count) {
    pollfd p{fd, POLLIN, 0};
    const ssize_t n = ::poll(&p, 1, 10000) == 1 ? ::read(fd, out, count) : 0;
    if (n <= 0) {
        std::fprintf(stderr, "raw replay: no answer\n");
        std::exit(1);
    }
    return static_cast<std::size_t>(n);
}

// Reads one answer from fd (a socket or a terminal): SYN bytes before it are
// skipped a byte at a time, the rest read until LEN says the frame is whole.
inline void readAnswer(int fd, std::vector<std::uint8_t>& answer) {
    constexpr std::size_t kHead = 1 + frame::kWordSize;
    constexpr std::size_t kTail = frame::kWordSize + 1;
    do {
        readSome(fd, answer.data(), 1);
    } while (answer[0] != frame::kPreamble);
    std::size_t got = 1;
    while (got < kHead) got += readSome(fd, answer.data() + got, kHead - got);
    const std::size_t total = 1 + (frame::decodeWord(&answer[1]) - frame::kLengthOffset) + kTail;
    while (got < total) got += readSome(fd, answer.data() + got, total - got);
}

// A pseudo-terminal's port side opened as the serial connector has it: raw.
inline int openRawTerminal(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) {
        std::fprintf(stderr, "raw replay: cannot open %s\n", path.c_str());
        std::exit(1);
    }
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(fd, TCSANOW, &tio);
    return fd;
}

// Writes each recorded request to fd and reads its answer; the seconds taken.
inline double replayRaw(int fd, const RecordedFrames& frames) {
    std::vector<std::uint8_t> answer(frame::kBufferSize + 64);
    const auto start = std::chrono::steady_clock::now();
    for (const Bytes& request : frames.requests) {
        if (::write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
            std::fprintf(stderr, "raw replay: short write\n");
            std::exit(1);
        }
        readAnswer(fd, answer);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace tessel::bench
