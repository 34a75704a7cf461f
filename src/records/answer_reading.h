#pragma once

// Reading what the register answered. Every number and date an engine takes
// from an answer goes through these: each gives the value, or a fault naming
// what was read and the text the register sent, and none of them throws. An
// entry the user typed is checked elsewhere (hundredths.h, param_table.h),
// with refusals of its own that are said before anything is sent.

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "records/answer_fault.h"
#include "records/command_outcome.h"
#include "records/register_time.h"

namespace tessel {

// A value read from an answer, or why it could not be.
template <class T>
class TAnswerRead {
public:
    TAnswerRead(T value) : fValue(std::move(value)) {}
    TAnswerRead(TAnswerFault fault) : fFault(std::move(fault)) {}

    bool ok() const { return fValue.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& operator*() const { return *fValue; }
    const T* operator->() const { return &*fValue; }
    // Only when not ok().
    const TAnswerFault& fault() const { return *fFault; }

private:
    std::optional<T> fValue;
    std::optional<TAnswerFault> fFault;
};

// A whole number: an optional sign and decimal digits, nothing else (no
// blanks, no decimals). Anything else is -10521, digits that do not fit 32
// bits -10522 (-10523 below), all with "'TEXT' is not a valid integer value".
TAnswerRead<std::int32_t> answerInteger(std::string_view parameter, std::string_view text);

// The register's date-time text as the clock page cuts it up
// (readRegisterDateTime); anything else is -33028 with
// "not a register date and time: "TEXT"".
TAnswerRead<TRegisterTime> answerDateTime(std::string_view parameter, std::string_view text);

// A field of a record's answer (an article, a client) that the record
// refuses: -33028, the record not being by the protocol, with
// "LABEL "TEXT": REASON".
TAnswerFault recordFieldFault(std::string_view label, std::string_view text,
                              std::string_view reason);

// The command whose answer could not be read, as the failure it is: not
// completed, without answer fields, its code and message the fault's.
CommandOutcome unreadableAnswer(CommandOutcome answered, TAnswerFault fault);

}  // namespace tessel
