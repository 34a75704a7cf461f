/*
 * Formats command outcomes and errors for stdout and stderr: a compact one-line JSON writer,
 * hexadecimal status bytes, a text form and a JSON form of an outcome, and error lines.
 * printOutcome takes a text form and a JSON form already built by the caller and prints at most
 * one of them, or an error line instead, depending on --json and on whether the register answered.
 * Every error line goes through errorLine, so all of them share "error CODE: MESSAGE[: DETAIL]".
 * putUnreadable adds the parameter and text of an answer that could not be read to both JSON
 * forms.
 */
#include "cli/output.h"

#include <ostream>

#include "cli/exit_status.h"
#include "util/fd_misc.h"

namespace tessel::cli {

namespace {

// Walks objects and arrays itself so that separators come out as ", " and ": " on one line;
// scalars go to dump with indent -1 (compact), no ASCII escaping, and invalid UTF-8 replaced
// instead of throwing. Example: {"a":1,"b":[2,3]} becomes {"a": 1, "b": [2, 3]}.
void append(std::string& out, const nlohmann::ordered_json& value) {
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) out += ", ";
            first = false;
            // The key becomes a JSON string value here, so it is quoted and escaped exactly like a
            // string member.
            append(out, key);
            out += ": ";
            append(out, member);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i > 0) out += ", ";
            append(out, value[i]);
        }
        out += ']';
    } else {
        out += value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
}

// An empty detail leaves the message alone: ("busy", "") gives "busy", ("busy", "x") gives "busy:
// x".
std::string withDetail(const std::string& message, const std::string& detail) {
    return detail.empty() ? message : message + ": " + detail;
}

void putMessage(nlohmann::ordered_json& json, const std::string& message,
                const std::string& detail) {
    json["message"] = message;
    if (!detail.empty()) json["detail"] = detail;
}

}  // namespace

std::string oneLineJson(const nlohmann::ordered_json& value) {
    std::string out;
    append(out, value);
    return out;
}

std::string statusHex(ByteView status) {
    std::string out;
    for (const auto byte : status) TFDMisc::putByteToHEX(byte, out);
    // Guarded because an empty status produces no text, and pop_back on an empty string is
    // undefined; empty status yields "".
    if (!out.empty()) out.pop_back();  // the blank after the last byte
    return out;
}

std::string commandJson(const CommandOutcome& outcome) {
    nlohmann::ordered_json json;
    json["ok"] = outcome.succeeded();
    json["code"] = outcome.code;
    putMessage(json, outcome.message, outcome.detail);
    json["fields"] = outcome.fields;
    json["status"] = statusHex(outcome.status);
    // Added last, so "unreadable" follows "status" in the printed member order.
    putUnreadable(json, outcome);
    return oneLineJson(json);
}

std::string commandText(const CommandOutcome& outcome) {
    std::string out =
        std::to_string(outcome.code) + ": " + withDetail(outcome.message, outcome.detail) + "\n";
    for (const auto& field : outcome.fields) out += escapedText(field) + "\n";
    return out;
}

std::string failureJson(std::int32_t code, const std::string& message, const std::string& detail) {
    nlohmann::ordered_json json;
    json["ok"] = false;
    json["code"] = code;
    putMessage(json, message, detail);
    return oneLineJson(json);
}

std::string failureJson(const CommandOutcome& outcome) {
    nlohmann::ordered_json json;
    json["ok"] = false;
    json["code"] = outcome.code;
    putMessage(json, outcome.message, outcome.detail);
    putUnreadable(json, outcome);
    return oneLineJson(json);
}

ExitStatus printOutcome(Context& context, const CommandOutcome& outcome, const std::string& text,
                        const std::string& json) {
    // Only one of the two prepared forms is printed; without --json and without an answer stdout
    // stays empty and the error goes to stderr.
    if (context.options.json) {
        context.out << json << '\n';
    } else if (outcome.answered()) {
        context.out << text;
    } else {
        context.err << outcomeErrorLine(outcome) << '\n';
    }
    // The exit status comes from the outcome alone, whichever form was printed.
    return commandExitStatus(outcome);
}

void reportSummerTimeRefusal(Context& context, const std::optional<CommandOutcome>& refusal,
                             const std::string& what) {
    if (!refusal) return;
    context.err << errorLine(refusal->code, refusal->message, refusal->detail)
                << " (DaylightSavingMinutes; the " << what << " goes without DST)\n";
}

std::string errorLine(std::int32_t code, const std::string& message, const std::string& detail) {
    return "error " + std::to_string(code) + ": " + withDetail(message, detail);
}

std::string outcomeErrorLine(const CommandOutcome& outcome) {
    if (!outcome.unreadable) return errorLine(outcome.code, outcome.message, outcome.detail);
    // Only the message is escaped here; the detail is passed as it is.
    std::string line = errorLine(outcome.code, escapedText(outcome.message), outcome.detail);
    if (!outcome.unreadable->parameter.empty())
        line += " (" + escapedText(outcome.unreadable->parameter) + ")";
    return line;
}

void putUnreadable(nlohmann::ordered_json& json, const CommandOutcome& outcome) {
    if (!outcome.unreadable) return;
    json["unreadable"] = {{"parameter", outcome.unreadable->parameter},
                          {"text", outcome.unreadable->text}};
}

std::string usageErrorLine(const std::string& message) {
    return errorLine(static_cast<std::int32_t>(ExitStatus::usageError), message);
}

}  // namespace tessel::cli
