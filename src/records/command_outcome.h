#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/answer_fault.h"
#include "records/param_text.h"
#include "util/bytes.h"

namespace tessel {

class TFiscalDevice;

// Everything one command leaves behind, in one value: the exchange flag, the
// error container's code and text, the answer fields and the status bytes.
// Callers read this instead of the four places it comes from.
struct CommandOutcome {
    bool completed = false;    // the exchange completed (the command's Boolean)
    std::int32_t code = 0;     // LastErrorCode: 0, or why it failed
    std::string message;       // LastErrorMessage
    std::string detail;        // LastErrorDetail: which target and why, when known
    bool statusError = false;  // a status bit counted as an error
    // Only a command that got an answer (completed, or failed on a status
    // bit) has fields and status bytes; otherwise both are empty.
    std::vector<std::string> fields;
    std::string answer;  // the same fields as one text, for get_AnswerField
    Bytes status;
    // The register answered, but not in a form the engine could read: the
    // outcome is then a failure without an answer (not completed), its code
    // and message the fault's.
    std::optional<TAnswerFault> unreadable;

    bool succeeded() const { return completed && code == 0; }
    bool answered() const { return completed || statusError; }
};

// The register's "not found" answers for an absent article (-111004) or
// client (-106000): loops walking a range expect them, so they are never
// shown.
bool isSilentNotFound(std::int32_t code);

// Runs one command the way every page and the command line send it
// (parameter text in Windows-1251) and gathers its outcome. A refused
// parameter text sends nothing: the outcome is "Invalid parameter" (-9)
// with the refusal as its message.
CommandOutcome runCommand(TFiscalDevice& device, std::uint16_t command,
                          const ParamText& parameters);

// The outcome of a parameter text refused before sending.
CommandOutcome refusedOutcome(const FieldTextRefusal& refusal);
bool isRefusedBeforeSending(const CommandOutcome& outcome);

}  // namespace tessel
