#pragma once

// The register's clock: whether it switches summer time itself, reading the
// clock (command 62) and setting it (command 61).

#include <optional>
#include <string>

#include "records/command_outcome.h"
#include "records/register_time.h"

namespace tessel {

class TFiscalDevice;

// isAutoDateTimeON: the register switches summer time itself when its
// DaylightSavingMinutes is above 0. A refused read gives false and leaves
// the refusal in `outcome` for the caller to report; a value that is no
// number gives false without a word.
struct TAutoDateTime {
    bool on = false;
    CommandOutcome outcome;
};
TAutoDateTime isAutoDateTimeON(TFiscalDevice& device);

// The register's clock as it reported it; no time when the command failed
// or its answer is no date-time (then outcome.unreadable names kClockAnswer
// and the text).
inline constexpr const char* kClockAnswer = "DateTime";
struct TClockRead {
    CommandOutcome outcome;
    std::optional<TRegisterTime> time;
};
TClockRead readClock(TFiscalDevice& device);

// Sets the register's clock to `t`, marked " DST" when `autoDateTime` and
// `t` is summer time. Throws std::invalid_argument, before anything is sent,
// for a time the register cannot hold.
struct TClockWrite {
    CommandOutcome outcome;
    std::string sent;  // the parameter text of command 61
    // The register's refusal when asked whether it switches summer time
    // itself: the time then went without " DST".
    std::optional<CommandOutcome> summerTimeRefusal;
};
TClockWrite writeClock(TFiscalDevice& device, const TLocalDateTime& t, bool autoDateTime);
// The same, asking the register first whether it switches summer time
// itself (isAutoDateTimeON). Throws as writeClock, before anything is sent.
TClockWrite writeClock(TFiscalDevice& device, const TLocalDateTime& t);

}  // namespace tessel
