// The Linux end of a wine COM port: a pseudo-terminal whose port side the wine
// prefix maps to a COM port, and a loopback control connection through which
// the Windows serial tests see the line as Linux has it and play the far end
// of the wire.
//
// Usage: tessel-pty-peer LINK PORT_FILE
//   LINK       a symbolic link to the port side is made here
//   PORT_FILE  receives the control port once everything is ready
// Requests, one a line, each answered with one line:
//   speed        the line's speed in bits per second
//   receive N    up to N bytes that came from the port, in hexadecimal
//   send HEX     writes the bytes to the port; answers "ok"
//   drop         drops what is still on the line either way; answers "ok"
// Runs until it is killed.

#include <termios.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "hex_text.h"
#include "link/line_speed.h"
#include "support/loopback_listener.h"
#include "support/pty_pair.h"

namespace {

using namespace std::chrono_literals;
using tessel::Bytes;
using tessel::test::PtyPair;

// Bytes from the port take this long at most to show up on our side.
constexpr auto kArrivalLimit = 2000ms;

std::string answer(const PtyPair& line, std::string_view request) {
    if (request == "speed") return std::to_string(tessel::lineSpeed(line.slave()));
    if (request.starts_with("receive ")) {
        std::size_t count = 0;
        const std::string_view n = request.substr(8);
        std::from_chars(n.data(), n.data() + n.size(), count);
        return tessel::test::hexText(line.receive(count, kArrivalLimit));
    }
    if (request == "drop") {
        while (!line.receive(4096, 0ms).empty()) {
        }
        ::tcflush(line.slave(), TCIFLUSH);
        return "ok";
    }
    if (request.starts_with("send ")) {
        line.send(tessel::test::bytesFromHex(request.substr(5)));
        return "ok";
    }
    return "unknown request";
}

// Answers one client's requests until it goes.
void serve(const PtyPair& line, int client) {
    std::string request;
    char c = 0;
    while (::read(client, &c, 1) == 1) {
        if (c != '\n') {
            request += c;
            continue;
        }
        const std::string reply = answer(line, request) + "\n";
        tessel::test::sendAll(client, Bytes(reply.begin(), reply.end()));
        request.clear();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tessel-pty-peer LINK PORT_FILE\n");
        return 2;
    }
    PtyPair line;
    ::unlink(argv[1]);
    if (::symlink(line.slavePath().c_str(), argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    tessel::test::LoopbackListener control;
    // Written whole under another name first: whoever waits for the file
    // never reads half a number.
    const std::string partial = std::string(argv[2]) + ".new";
    std::ofstream(partial) << control.port() << '\n';
    if (std::rename(partial.c_str(), argv[2]) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    for (;;) {
        const int client = control.accept(1h);
        if (client < 0) continue;
        serve(line, client);
        ::close(client);
    }
}
