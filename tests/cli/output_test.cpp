/*
 * These tests fix the exact text that the command-line front end prints. They cover one-line JSON
 * for a command outcome or a bare failure, plain-text result and error lines, the exit status
 * chosen for a command, and a single-line trace of each frame. A CommandOutcome is filled field by
 * field and handed to commandJson or commandText, while failureJson and errorLine take a code,
 * message and optional detail directly. The expected strings fix the key order (ok, code, message,
 * detail, fields, status) and the spacing after each colon and comma, and they require control
 * characters to be escaped rather than written raw.
 */
#include "cli/output.h"

#include <gtest/gtest.h>

#include "cli/exit_status.h"
#include "cli/trace.h"

namespace tessel::cli {
namespace {

TEST(CliOutput, CommandJsonHasTheFixedShape) {
    CommandOutcome outcome;
    outcome.completed = true;
    outcome.code = -111004;
    outcome.message = "Registration mode error: PLU code was not found";
    // The third field holds a double quote and a TAB, which come out as \" and \t inside the JSON
    // string. The empty middle field stays an empty string element rather than being dropped.
    outcome.fields = {"-111004", "", "Хлеб \"1\"\t"};
    // Status bytes are printed as two upper-case hex digits each, joined by single spaces with no
    // trailing space, so {0x80, 0x0A, 0xFF, 0x00} gives "80 0A FF 00".
    outcome.status = {0x80, 0x0A, 0xFF, 0x00};
    // A refusal is no success, though the exchange completed.
    EXPECT_EQ(commandJson(outcome),
              "{\"ok\": false, \"code\": -111004, \"message\": \"Registration mode error: PLU code "
              "was not found\", \"fields\": [\"-111004\", \"\", \"Хлеб \\\"1\\\"\\t\"], "
              "\"status\": \"80 0A FF 00\"}");

    // An incomplete exchange adds a "detail" key between message and fields. Cleared fields and
    // status are still written, as [] and "".
    outcome.completed = false;
    outcome.code = -33046;
    outcome.message = "Connection is not active";
    outcome.detail = "127.0.0.1:4000: the connection was closed";
    outcome.fields.clear();
    outcome.status.clear();
    EXPECT_EQ(commandJson(outcome),
              "{\"ok\": false, \"code\": -33046, \"message\": \"Connection is not active\", "
              "\"detail\": \"127.0.0.1:4000: the connection was closed\", \"fields\": [], "
              "\"status\": \"\"}");
    // failureJson leaves out the detail key when the detail is empty, and it never writes fields
    // or status keys.
    EXPECT_EQ(failureJson(-3, "Open error", ""),
              "{\"ok\": false, \"code\": -3, \"message\": \"Open error\"}");
    EXPECT_EQ(failureJson(-3, "Open error", "/dev/x: no such device"),
              "{\"ok\": false, \"code\": -3, \"message\": \"Open error\", "
              "\"detail\": \"/dev/x: no such device\"}");

    // A completed exchange with code 0 is the only case in this test where ok comes out true.
    outcome = {};
    outcome.completed = true;
    outcome.message = "No error";
    EXPECT_EQ(commandJson(outcome),
              "{\"ok\": true, \"code\": 0, \"message\": \"No error\", \"fields\": [], "
              "\"status\": \"\"}");

    // A default outcome is not completed, so ok is false even though its code is 0. No detail key
    // appears because the detail is empty.
    const CommandOutcome empty;
    EXPECT_EQ(commandJson(empty),
              "{\"ok\": false, \"code\": 0, \"message\": \"\", \"fields\": [], \"status\": \"\"}");
}

TEST(CliOutput, MalformedUtf8IsReplacedNotRefused) {
    nlohmann::ordered_json json;
    // The literal is split in two so that the hex escape \xff does not take in the following 'b'
    // as another hex digit.
    json["text"] = std::string(
        "a\xff"
        "b");
    // oneLineJson puts the three-byte UTF-8 replacement sequence in place of the stray byte
    // instead of failing.
    EXPECT_EQ(oneLineJson(json),
              "{\"text\": \"a\xEF\xBF\xBD"
              "b\"}");
}

TEST(CliOutput, CommandTextAndErrorLines) {
    CommandOutcome outcome;
    outcome.code = 0;
    outcome.message = "No error";
    outcome.fields = {"0", "", "12"};
    // The header is "code: message", followed by each field on its own line, so an empty field
    // gives an empty line.
    EXPECT_EQ(commandText(outcome), "0: No error\n0\n\n12\n");
    // Control bytes from the register must not reach the terminal raw.
    outcome.fields = {"\x1b[2J\x07", "a\\b\r\nc\x7f", "\xd0\x96 \"ok\""};
    // ESC, BEL, CR, LF and DEL become \xNN, \r or \n escapes, and a backslash is doubled. Valid
    // multi-byte UTF-8 and plain double quotes pass through unchanged.
    EXPECT_EQ(commandText(outcome),
              "0: No error\n\\x1b[2J\\x07\na\\\\b\\r\\nc\\x7f\n\xd0\x96 \"ok\"\n");
    EXPECT_EQ(errorLine(-6, "Time out"), "error -6: Time out");
    EXPECT_EQ(errorLine(-3, "Open error", "/dev/null is not a serial port"),
              "error -3: Open error: /dev/null is not a serial port");
    outcome.fields = {"0", "", "12"};
    // A non-empty detail is appended to the header after ": ", and the field lines are unchanged.
    outcome.detail = "why";
    EXPECT_EQ(commandText(outcome), "0: No error: why\n0\n\n12\n");
    // usageErrorLine always reports code 2.
    EXPECT_EQ(usageErrorLine("no connection given"), "error 2: no connection given");
}

TEST(CliOutput, ExitStatusOfACommand) {
    struct Case {
        bool completed;
        std::int32_t code;
        bool statusError;
        ExitStatus expected;
    };
    // In these cases, completed with code 0 gives success and completed with any other code gives
    // deviceError. When the exchange did not complete, the status-error flag alone chooses
    // deviceError over connectionError, whatever the code.
    const Case cases[] = {
        {true, 0, false, ExitStatus::success},
        {true, -111004, false, ExitStatus::deviceError},
        {false, -100001, true, ExitStatus::deviceError},      // a status bit counted as an error
        {false, -6, false, ExitStatus::connectionError},      // silence
        {false, -10524, false, ExitStatus::connectionError},  // no answer at all
    };
    for (const auto& c : cases) {
        // Streaming the code names the case that failed.
        EXPECT_EQ(commandExitStatus(c.completed, c.code, c.statusError), c.expected) << c.code;
    }
}

TEST(CliTrace, OneLinePerFrameWithControlBytesEscaped) {
    // Going by the expected line, the fields are: direction, ok flag, frame number, try, three hex
    // groups, text, time stamp and command. Each hex group loses its trailing blank, and the text
    // is quoted and escaped.
    TraceFrame request{true,        true,           3,
                       "1",         "01 2E 20 5A ", "52 09 31 09 ",
                       "05 30 33 ", "R\t1\t\x1b\\", "11.12.2026 10:00:00:007",
                       "107"};
    EXPECT_EQ(traceLine(request),
              "TX #3 try 1 cmd 107 ok 11.12.2026 10:00:00:007 | 01 2E 20 5A | 52 09 31 09 | "
              "05 30 33 | \"R\\t1\\t\\x1b\\\\\"");

    // A default frame prints empty try and cmd slots, "failed", and empty groups between the bars.
    // The CR and LF in its text are escaped, so the trace stays on one line.
    TraceFrame answer;
    answer.toDevice = false;
    answer.text = "line\r\nnext";
    const std::string line = traceLine(answer);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_TRUE(line.starts_with("RX #0 try  cmd  failed "));
    EXPECT_TRUE(line.ends_with("|  |  |  | \"line\\r\\nnext\"")) << line;
}

}  // namespace
}  // namespace tessel::cli
