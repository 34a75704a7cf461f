/*
 * Checks the text form of a connection. parseConnectionText reads "tcp:HOST:PORT" or "serial:PATH"
 * or "serial:COM n", each with optional "?name=value" options, into a ConnectionSpec or into an
 * error reason. formatConnectionText writes a spec back, and openFailureText builds the message
 * shown when opening fails. Each test is a table of cases run in a loop, and the input text is
 * attached to any failing assertion.
 */
#include "records/connection_text.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

using Kind = ConnectionSpec::Kind;

// The baud 115200 is filled in even for TCP specs. "pause=1800" parses to the same spec as giving
// no pause, so it is not written back, while "pause=0" is kept and written. Serial output always
// carries "?baud=". "COM12" reads as COM port 12 with an empty path and is written as "COM 12".
TEST(ConnectionText, ParsesBothFormsAndFormatsThemBack) {
    struct Case {
        const char* text;
        ConnectionSpec spec;
        const char* formatted;
    };
    // An IPv6 host is stored without its brackets and gets them back when formatted, as "::1" does
    // here.
    const Case cases[] = {
        {"tcp:127.0.0.1:3999", {Kind::tcp, "127.0.0.1", 3999, "", 115200}, "tcp:127.0.0.1:3999"},
        {"tcp:register.shop:1", {Kind::tcp, "register.shop", 1, "", 115200}, "tcp:register.shop:1"},
        {"tcp:[::1]:65535", {Kind::tcp, "::1", 65535, "", 115200}, "tcp:[::1]:65535"},
        {"tcp:127.0.0.1:3999?pause=0",
         {Kind::tcp, "127.0.0.1", 3999, "", 115200, 0, 0},
         "tcp:127.0.0.1:3999?pause=0"},
        {"tcp:[::1]:1?pause=1800", {Kind::tcp, "::1", 1, "", 115200}, "tcp:[::1]:1"},
        {"serial:/dev/ttyUSB0",
         {Kind::serial, "", 0, "/dev/ttyUSB0", 115200, 0},
         "serial:/dev/ttyUSB0?baud=115200"},
        {"serial:/dev/ttyS2?baud=9600",
         {Kind::serial, "", 0, "/dev/ttyS2", 9600, 3},
         "serial:/dev/ttyS2?baud=9600"},
        {"serial:COM 3?baud=9600", {Kind::serial, "", 0, "", 9600, 3}, "serial:COM 3?baud=9600"},
        {"serial:COM12", {Kind::serial, "", 0, "", 115200, 12}, "serial:COM 12?baud=115200"},
    };
    for (const auto& c : cases) {
        const auto result = parseConnectionText(c.text);
        // ASSERT ends the test at the first case that fails to parse, printing the reason given.
        ASSERT_TRUE(result.spec) << c.text << ": " << result.error;
        EXPECT_EQ(*result.spec, c.spec) << c.text;
        EXPECT_EQ(formatConnectionText(*result.spec), c.formatted);
    }
}

// Each case gives only a part of the reason, which must appear somewhere in the error. An
// overflowing port such as 99999999999999 gets the same range message as 0 or 65536. Pause must
// lie within 0 to 60000 ms, since 60001 and -1 are refused. Each kind accepts only its own
// options.
TEST(ConnectionText, RefusesMalformedTextsWithAReason) {
    struct Case {
        const char* text;
        const char* reasonPart;
    };
    const Case cases[] = {
        {"", "empty"},
        {"127.0.0.1:3999", "unknown connection"},
        {"udp:host:1", "unknown connection"},
        {"tcp", "unknown connection"},
        {"tcp:host", "port is missing"},
        {"tcp::3999", "host is missing"},
        {"tcp:host:", "is not a number from 1 to 65535"},
        {"tcp:host:0", "is not a number from 1 to 65535"},
        {"tcp:host:65536", "is not a number from 1 to 65535"},
        {"tcp:host:39x", "is not a number from 1 to 65535"},
        {"tcp:host:99999999999999", "is not a number from 1 to 65535"},
        {"tcp:::1:3999", "IPv6 host in brackets"},
        {"tcp:[::1]3999", "[ADDRESS]:PORT"},
        // Written back as "tcp:[/dev/ttyS1:6427", which would not read again.
        {"tcp:[[/dev/ttyS1]:6427", "brackets"},
        {"tcp:a]b:1", "brackets"},
        {"tcp:host:1?pause=", "is not a number of milliseconds"},
        {"tcp:host:1?pause=-1", "is not a number of milliseconds"},
        {"tcp:host:1?pause=60001", "is not a number of milliseconds"},
        {"tcp:host:1?baud=9600", "only pause=MS is known"},
        {"serial:", "device path is missing"},
        {"serial:?baud=9600", "device path is missing"},
        {"serial:ttyUSB0", "neither a device path nor COM n"},
        {"serial:COM 0", "neither a device path nor COM n"},
        {"serial: ", "neither a device path nor COM n"},
        {"serial:/dev/ttyS0?baud=", "is not a positive number"},
        {"serial:/dev/ttyS0?baud=-9600", "is not a positive number"},
        {"serial:/dev/ttyS0?parity=none", "unknown option"},
    };
    for (const auto& c : cases) {
        const auto result = parseConnectionText(c.text);
        // A refusal must carry no spec at all, not merely an error text beside one.
        EXPECT_FALSE(result.spec) << c.text;
        EXPECT_NE(result.error.find(c.reasonPart), std::string::npos)
            << c.text << " gave: " << result.error;
    }
}

// The heading comes first, then a newline, then the formatted connection text. A detail that
// starts with the address or path is put right after the "tcp:" or "serial:" prefix, so the
// address appears once. An empty detail leaves just the connection text, as with "COM 3".
TEST(ConnectionText, AFailedOpeningKeepsItsTextAndNamesConnectionAndReason) {
    const struct {
        const char* connection;
        const char* detail;
        const char* text;
    } cases[] = {
        {"tcp:10.0.0.5:3999", "10.0.0.5:3999: connection refused",
         "Open error\ntcp:10.0.0.5:3999: connection refused"},
        {"serial:/dev/ttyUSB0", "/dev/ttyUSB0: permission denied",
         "Open error\nserial:/dev/ttyUSB0: permission denied"},
        {"serial:/dev/null", "/dev/null is not a serial port",
         "Open error\nserial:/dev/null is not a serial port"},
        {"serial:COM 3?baud=9600", "", "Open error\nserial:COM 3?baud=9600"},
    };
    for (const auto& c : cases) {
        // The spec comes from parsing, so the message uses the text as it would be formatted, e.g.
        // "?baud=9600" kept for COM 3.
        const auto spec = parseConnectionText(c.connection).spec;
        ASSERT_TRUE(spec) << c.connection;
        EXPECT_EQ(openFailureText("Open error", c.detail, *spec), c.text);
    }
}

}  // namespace
}  // namespace tessel
