// A 384 × 120 one-bit logo uploaded by the logo engine over a pseudo-terminal
// to the simulator at 115200 baud (requests and answers at line speed),
// against the wire limit of both directions and against a raw client
// writing the same request frames and reading the same answers.
//
//   bench_logo [--rounds N]

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../common/rounds.h"
#include "../common/table_row.h"
#include "link/commands.h"
#include "link/frame.h"
#include "records/device_module.h"
#include "records/logo_bmp.h"
#include "records/logo_upload.h"
#include "sim/sim_simulator.h"
#include "support/temp_user_folders.h"
#include "util/base64.h"

namespace {

using namespace tessel;
using Clock = std::chrono::steady_clock;

// The simulator and the engine's serial connection both run at this speed, so 11520 bytes a second
// is the fastest either direction can carry.
constexpr int kBaud = 115200;
// Ten bits per byte on the serial line.
constexpr double kWireBytesPerSecond = kBaud / 10.0;

// Every failure in this bench ends the process with status 1, so a broken round never yields a
// time that could enter the medians.
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "bench_logo: %s\n", what.c_str());
    std::exit(1);
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The picture is the same on every run: every third row is drawn, from column y % 7 with every
// second pixel after that (row 3 from x 3, row 9 from x 2). Because it never changes, the
// register's logo can be compared byte for byte with it after the rounds.
Bytes logoFile() {
    TLogoPicture p(384, 120);
    for (int y = 0; y < p.height; y += 3)
        for (int x = y % 7; x < p.width; x += 2) p.set(x, y, TLogoPicture::kBlack);
    return writeBmp1(p);
}

// The parameter texts of an upload, as the engine sends them.
std::vector<std::string> uploadTexts(const Bytes& file) {
    // An upload starts with START, then sends the file in pieces of kLogoPieceBytes, each
    // base64-encoded. The last piece takes only what is left, through the std::min. STOPP and
    // UPDATE follow. Every text ends with a tab, the delimiter engineUpload also gives the engine.
    std::vector<std::string> texts{"START\t"};
    for (std::size_t at = 0; at < file.size(); at += kLogoPieceBytes)
        texts.push_back(
            encodeBase64(ByteView(file).subspan(at, std::min(kLogoPieceBytes, file.size() - at))) +
            "\t");
    texts.insert(texts.end(), {"STOPP\t", "UPDATE\t"});
    return texts;
}

// Bytes of the raw client's frames in both directions; main divides their sum by the line speed to
// get the wire limit.
struct Traffic {
    std::uint64_t requestBytes = 0;
    std::uint64_t answerBytes = 0;
};

// Reads until buffer holds every byte from from up to upTo, however the terminal splits them. It
// waits at most five seconds for each read, so a lost answer ends the bench instead of hanging it.
void readExactly(int fd, std::uint8_t* buffer, std::size_t from, std::size_t upTo) {
    while (from < upTo) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) != 1) fail("no answer on the pseudo-terminal");
        const ssize_t n = ::read(fd, buffer + from, upTo - from);
        if (n <= 0) fail("the pseudo-terminal closed");
        from += static_cast<std::size_t>(n);
    }
}

// The baseline: each request frame written at once and its answer read until
// its LEN says it is complete; no checks, no sums.
double rawUpload(const std::string& path, const std::vector<std::string>& texts, Traffic& traffic) {
    // The answer's first byte and its length word. These are enough to learn the frame's full size
    // before the rest is read.
    constexpr std::size_t kHead = 1 + frame::kWordSize;
    constexpr std::size_t kTail = frame::kWordSize + 1;
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) fail("cannot open " + path);
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(fd, TCSANOW, &tio);
    Bytes request(frame::kBufferSize);
    std::vector<std::uint8_t> answer(frame::kBufferSize);
    // The sequence number advances for each request, as it does on the engine's exchanges.
    std::uint8_t seq = frame::kFirstSeq;
    // Reset on each call, so main sees only the last raw round's counts and not a sum over the
    // rounds.
    traffic = {};
    const auto start = Clock::now();
    for (const std::string& text : texts) {
        const std::size_t length =
            frame::buildRequest(TPacketFormat::protocol_Type2, seq, cmd::kFileUpload,
                                Bytes(text.begin(), text.end()), request);
        seq = frame::nextSeq(TPacketFormat::protocol_Type2, seq);
        if (::write(fd, request.data(), length) != static_cast<ssize_t>(length))
            fail("short write");
        readExactly(fd, answer.data(), 0, kHead);
        // The size is the first byte, plus the decoded LEN less kLengthOffset, plus the tail word
        // and last byte. The second read continues at kHead, so the head already read stays in
        // place.
        const std::size_t total =
            1 + (frame::decodeWord(&answer[1]) - frame::kLengthOffset) + kTail;
        readExactly(fd, answer.data(), kHead, total);
        traffic.requestBytes += length;
        traffic.answerBytes += total;
    }
    const double took = seconds(Clock::now() - start);
    ::close(fd);
    return took;
}

// The engine as the page and `tessel logo load` run it, over the serial
// connector on the pseudo-terminal.
double engineUpload(const std::string& path, const Bytes& file) {
    DeviceModule module;
    ConnectionSpec spec;
    spec.kind = ConnectionSpec::Kind::serial;
    spec.path = path;
    spec.baudRate = kBaud;
    if (module.openConnection(spec) != 0 || !module.identify().succeeded())
        fail("cannot connect to the simulator");
    // A tab delimiter makes the engine's texts end as uploadTexts' do, so both clients send the
    // same frames.
    AppSettings settings;
    settings.sendDelimiter = "\t";
    const auto start = Clock::now();
    // The timing covers the upload alone; connecting and identifying happen before start.
    const TLogoUpload upload = load_FromFile(module.fDevice, file, settings, nullptr);
    const double took = seconds(Clock::now() - start);
    if (upload.result != TLogoResult::Loaded)
        fail("the upload failed with " + std::to_string(upload.code));
    module.closeConnection();
    return took;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    // The round count is read only when exactly "--rounds N" is given; any other argument is
    // ignored. Non-numbers and values below 1 give one round.
    if (argc == 3 && std::strcmp(argv[1], "--rounds") == 0)
        rounds = std::max(1, std::atoi(argv[2]));
    const TempUserFolders folders;
    sim::SimulatorOptions options;
    // No TCP listener, only the pseudo-terminal both clients open in turn.
    options.tcpPort = std::nullopt;
    options.pty = true;
    options.baud = kBaud;
    sim::Simulator simulator(options);
    simulator.start();
    const std::string path = simulator.ptyPath();

    const Bytes file = logoFile();
    const std::vector<std::string> texts = uploadTexts(file);
    Traffic traffic;
    // Each round opens and closes its own connection to the same path, so neither client holds the
    // terminal while the other runs.
    const bench::Rounds r = bench::alternatingRounds(
        rounds, [&] { return rawUpload(path, texts, traffic); },
        [&] { return engineUpload(path, file); });
    // Every engine round uploads the same file, so the register must end up holding exactly those
    // bytes.
    if (simulator.registerState().snapshot().logo != file) fail("the register holds another logo");
    simulator.stop();

    const double raw = bench::median(r.raw);
    const double engine = bench::median(r.exchange);
    // The engine's bytes are not counted. The limit comes from the raw client's frames: for
    // example, 23040 bytes both ways gives 2.000 s.
    const double wireLimit =
        static_cast<double>(traffic.answerBytes + traffic.requestBytes) / kWireBytesPerSecond;
    std::printf("logo: %zu bytes in %zu commands at %d baud over a pseudo-terminal, %d rounds\n",
                file.size(), texts.size(), kBaud, rounds);
    std::printf("answer bytes %llu, request bytes %llu, wire limit (both ways) %.3f s\n",
                static_cast<unsigned long long>(traffic.answerBytes),
                static_cast<unsigned long long>(traffic.requestBytes), wireLimit);
    std::printf("raw client %.3f s, logo engine %.3f s (medians)\n", raw, engine);
    bench::printBulkRows("logo upload 384 x 120, pty 115200", engine, raw, wireLimit);
    return 0;
}
