/*
 * Turns connection texts into ConnectionSpec values and back, and builds the two-line text of a
 * failed opening. parseConnectionText splits off the scheme before the first ":" and hands the
 * rest to parseTcp or parseSerial. Each of those reads at most one "?NAME=N" option through
 * readOption, whose ConnectionOption entry supplies the option's name, its bounds and the words of
 * its errors. Errors about the overall form end with kForms. formatConnectionText writes a spec
 * back in the same form, so that a parsed text parses again to an equal spec.
 */
#include "records/connection_text.h"

#include <charconv>
#include <limits>

#include "util/com_ports_usage.h"

namespace tessel {

namespace {

constexpr std::string_view kForms = "expected tcp:HOST:PORT[?pause=MS] or serial:PATH[?baud=N]";

// Accepts only a text that is a base-10 int from its first character to its last. "42" gives 42;
// "", "4x", " 4", "+4" and a number beyond int's range give nothing, because from_chars then
// reports an error or stops short of the end. "-5" gives -5, so the callers check the range.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

ConnectionParseResult failure(std::string message) {
    return {std::nullopt, std::move(message)};
}

// The one option a connection text may carry after "?": NAME=N.
struct ConnectionOption {
    std::string_view scheme;  // "tcp", "serial"
    std::string_view name;    // "pause", "baud"
    std::string_view form;    // "pause=MS"
    std::string_view what;    // "the pause", "the speed"
    // Inclusive bounds that readOption checks the value against.
    int least, most;
    std::string_view range;  // "is not a positive number"
};
constexpr ConnectionOption kPauseOption{"tcp",
                                        "pause",
                                        "pause=MS",
                                        "the pause",
                                        0,
                                        60000,
                                        "is not a number of milliseconds from 0 to 60000"};
constexpr ConnectionOption kBaudOption{"serial",
                                       "baud",
                                       "baud=N",
                                       "the speed",
                                       1,
                                       std::numeric_limits<int>::max(),
                                       "is not a positive number"};

struct OptionRead {
    std::optional<int> value;
    std::string error;
};

// The whole text after "?" must be this option's NAME=N. A second option joined on, as
// "pause=5&x=1", fails because "5&x=1" is no whole number. With kPauseOption, "pause=500" gives
// 500, while "pause=70000" gives the error "tcp: the pause "70000" is not a number of milliseconds
// from 0 to 60000".
OptionRead readOption(std::string_view option, const ConnectionOption& o) {
    const std::string scheme(o.scheme);
    const std::string prefix = std::string(o.name) + "=";
    if (!option.starts_with(prefix)) {
        return {std::nullopt, scheme + ": unknown option \"" + std::string(option) + "\"; only " +
                                  std::string(o.form) + " is known"};
    }
    const std::string_view text = option.substr(prefix.size());
    const auto value = wholeNumber(text);
    if (!value || *value < o.least || *value > o.most) {
        return {std::nullopt, scheme + ": " + std::string(o.what) + " \"" + std::string(text) +
                                  "\" " + std::string(o.range)};
    }
    return {value, {}};
}

ConnectionParseResult parseTcp(std::string_view text) {
    // The option is split off first, so the host and port come only from the text before "?". When
    // there is no "?", substr with npos keeps the whole text.
    const auto question = text.find('?');
    const std::string_view rest = text.substr(0, question);
    int pauseMs = ConnectionSpec::kDefaultPauseMs;
    if (question != std::string_view::npos) {
        const OptionRead pause = readOption(text.substr(question + 1), kPauseOption);
        if (!pause.value) return failure(pause.error);
        pauseMs = *pause.value;
    }
    std::string_view host;
    std::string_view port;
    // For "[::1]:3999", close is 4, so host is "::1" and port is "3999". "[::1]" with nothing
    // after it, or "[::1]x", is refused by the check below.
    if (rest.starts_with('[')) {
        const auto close = rest.find(']');
        if (close == std::string_view::npos || close + 1 >= rest.size() || rest[close + 1] != ':') {
            return failure("tcp: an IPv6 host is written [ADDRESS]:PORT");
        }
        host = rest.substr(1, close - 1);
        port = rest.substr(close + 2);
    } else {
        // The last colon splits the text, so "host:80" gives "host" and "80". An unbracketed IPv6
        // host such as "::1:3999" leaves a colon in the host and is refused instead of being
        // misread.
        const auto colon = rest.rfind(':');
        if (colon == std::string_view::npos)
            return failure("tcp: the port is missing; " + std::string(kForms));
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
        if (host.find(':') != std::string_view::npos) {
            return failure("tcp: write an IPv6 host in brackets, as tcp:[::1]:3999");
        }
    }
    if (host.empty()) return failure("tcp: the host is missing; " + std::string(kForms));
    // Catches a stray bracket in a host written without a leading "[", such as "a]:80".
    if (host.find_first_of("[]") != std::string_view::npos)
        return failure("tcp: brackets only enclose an IPv6 host, as tcp:[::1]:3999");
    const auto number = wholeNumber(port);
    if (!number || *number < 1 || *number > 65535) {
        return failure("tcp: the port \"" + std::string(port) +
                       "\" is not a number from 1 to 65535");
    }
    ConnectionSpec spec;
    spec.kind = ConnectionSpec::Kind::tcp;
    spec.host = std::string(host);
    spec.port = *number;
    spec.pauseMs = pauseMs;
    return {spec, {}};
}

// Unlike the TCP case, the port text is checked before the option, so a bad port is reported even
// when the baud option is also bad. Without an option, the spec keeps kDefaultBaudRate.
ConnectionParseResult parseSerial(std::string_view rest) {
    ConnectionSpec spec;
    spec.kind = ConnectionSpec::Kind::serial;
    const auto question = rest.find('?');
    const std::string_view port = rest.substr(0, question);
    if (port.empty()) return failure("serial: the device path is missing; " + std::string(kForms));
    // A device path is opened by its path; "COM n" only by its number.
    spec.portNumber = TComPortsUsage::calculate_FromText(port);
    if (port.starts_with('/')) {
        spec.path = std::string(port);
    } else if (spec.portNumber < 1) {
        return failure("serial: \"" + std::string(port) +
                       "\" is neither a device path nor COM n; " + std::string(kForms));
    }
    if (question != std::string_view::npos) {
        const OptionRead baud = readOption(rest.substr(question + 1), kBaudOption);
        if (!baud.value) return failure(baud.error);
        spec.baudRate = *baud.value;
    }
    return {spec, {}};
}

}  // namespace

// The scheme is compared only when a colon exists, so "tcp" alone is an unknown connection rather
// than a TCP text with an empty rest. The comparison is case-sensitive.
ConnectionParseResult parseConnectionText(std::string_view text) {
    const auto colon = text.find(':');
    if (text.empty()) return failure("the connection text is empty; " + std::string(kForms));
    const std::string_view scheme = text.substr(0, colon);
    const std::string_view rest =
        colon == std::string_view::npos ? std::string_view{} : text.substr(colon + 1);
    if (colon != std::string_view::npos && scheme == "tcp") return parseTcp(rest);
    if (colon != std::string_view::npos && scheme == "serial") return parseSerial(rest);
    return failure("unknown connection \"" + std::string(text) + "\"; " + std::string(kForms));
}

// A serial text always carries "?baud=", even at the default speed. A TCP text omits the pause
// when it is kDefaultPauseMs. A host containing ":" is bracketed, so host "::1" with port 3999
// gives "tcp:[::1]:3999". A serial spec without a path gives "serial:COM 3?baud=115200" for port
// 3.
std::string formatConnectionText(const ConnectionSpec& spec) {
    if (spec.kind == ConnectionSpec::Kind::serial) {
        const std::string port =
            spec.path.empty() ? "COM " + std::to_string(spec.portNumber) : spec.path;
        return "serial:" + port + "?baud=" + std::to_string(spec.baudRate);
    }
    const bool v6 = spec.host.find(':') != std::string::npos;
    std::string text =
        "tcp:" + (v6 ? "[" + spec.host + "]" : spec.host) + ":" + std::to_string(spec.port);
    if (spec.pauseMs != ConnectionSpec::kDefaultPauseMs)
        text += "?pause=" + std::to_string(spec.pauseMs);
    return text;
}

// When a detail is given, the spec supplies only the scheme word; its host, port or path are not
// written again.
std::string openFailureText(const std::string& message, const std::string& detail,
                            const ConnectionSpec& spec) {
    if (detail.empty()) return message + "\n" + formatConnectionText(spec);
    // The transport's detail starts with its own target (HOST:PORT or the
    // device path); the scheme in front makes it the connection's text.
    const char* scheme = spec.kind == ConnectionSpec::Kind::serial ? "serial:" : "tcp:";
    return message + "\n" + scheme + detail;
}

}  // namespace tessel
