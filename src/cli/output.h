#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cli/context.h"
#include "records/command_outcome.h"
#include "util/bytes.h"
#include "util/escaped_text.h"

namespace tessel::cli {

// One JSON value on one line, members in insertion order, written as
// {"a": 1, "b": [2, 3]}. Text that is not valid UTF-8 is replaced, never
// refused.
std::string oneLineJson(const nlohmann::ordered_json& value);

// Status bytes as two upper-case hexadecimal digits each, separated by blanks.
std::string statusHex(ByteView status);

// The outcome of a raw command, as printed by `cmd` ("ok" is whether the
// register accepted it: the exchange completed with code 0):
// {"ok": BOOL, "code": INT, "message": STR, "detail": STR, "fields": [STR, ...],
//  "status": "HEX HEX ..."}; "detail" only when there is one, "unreadable"
// (putUnreadable) only for an answer that could not be read.
std::string commandJson(const CommandOutcome& outcome);
// "CODE: MESSAGE[: DETAIL]" on the first line, then every answer field on its
// own line, escaped.
std::string commandText(const CommandOutcome& outcome);

// A run that failed before its command: {"ok": false, "code": INT, "message": STR,
// "detail": STR}, "detail" only when there is one.
std::string failureJson(std::int32_t code, const std::string& message, const std::string& detail);

// Prints a command's outcome once: with --json the JSON object on stdout;
// otherwise the text on stdout when the register answered, and only when it
// did not, "error CODE: MESSAGE[: DETAIL]" on stderr. Returns the exit status.
ExitStatus printOutcome(Context& context, const CommandOutcome& outcome, const std::string& text,
                        const std::string& json);

// The register's refusal to say whether it switches summer time, on stderr:
// the `what` (time, period) went without " DST". Nothing without a refusal.
void reportSummerTimeRefusal(Context& context, const std::optional<CommandOutcome>& refusal,
                             const std::string& what);

// The form every error takes on stderr: "error CODE: MESSAGE[: DETAIL]".
std::string errorLine(std::int32_t code, const std::string& message,
                      const std::string& detail = {});
// An answer the engine could not read: "error CODE: MESSAGE (PARAMETER)",
// the message escaped as it carries the register's text; otherwise errorLine.
std::string outcomeErrorLine(const CommandOutcome& outcome);
// Adds "unreadable": {"parameter": STR, "text": STR} for an answer the engine
// could not read; nothing otherwise.
void putUnreadable(nlohmann::ordered_json& json, const CommandOutcome& outcome);
// failureJson of the outcome, with "unreadable" when it is one.
std::string failureJson(const CommandOutcome& outcome);

// A usage error has no device code; it carries the exit status, 2, instead.
std::string usageErrorLine(const std::string& message);

}  // namespace tessel::cli
