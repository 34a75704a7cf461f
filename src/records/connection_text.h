#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessel {

// Where a register is reached, written as a short text:
//   tcp:HOST:PORT               (an IPv6 host in brackets: tcp:[::1]:3999)
//   serial:PATH[?baud=N]        (speed 115200 when not given; PATH is a
//                               device path, or COM n for /dev/ttyS<n-1>)
struct ConnectionSpec {
    enum class Kind { tcp, serial };
    Kind kind = Kind::tcp;
    std::string host;
    int port = 0;
    std::string path;
    int baudRate = kDefaultBaudRate;
    int portNumber = 0;  // serial: port n of COM n, used when path is empty
    // tcp: the pause after connecting before the identification read.
    int pauseMs = kDefaultPauseMs;

    static constexpr int kDefaultBaudRate = 115200;
    static constexpr int kDefaultPauseMs = 1800;
    bool operator==(const ConnectionSpec&) const = default;
};

struct ConnectionParseResult {
    std::optional<ConnectionSpec> spec;
    std::string error;  // says what is wrong when spec is empty
};

ConnectionParseResult parseConnectionText(std::string_view text);
std::string formatConnectionText(const ConnectionSpec& spec);

// A failed opening in two lines: the error's own text, then the connection
// and the system's reason, as the transport's detail gives them
// ("Open error" / "tcp:10.0.0.5:3999: connection refused"). Without a detail
// the second line is the connection text alone.
std::string openFailureText(const std::string& message, const std::string& detail,
                            const ConnectionSpec& spec);

}  // namespace tessel
