#pragma once

// The register's date-time text and the summer-time rule. Everything the
// tool sends the register as a date and time (the clock, the journal
// period) goes through here. All times are local wall-clock times; there
// is no time zone anywhere, as the register has none.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "util/fixed_format.h"

namespace tessel {

// A local date and time to the millisecond, as a date picker and a time
// picker hold it together.
using TLocalDateTime = TDateTimeParts;

// A real calendar date with an hour, minute, second and millisecond in range.
bool isValidDateTime(const TLocalDateTime& t);

// The years the register's two-digit year can carry.
inline constexpr int kFirstRegisterYear = 2000;
inline constexpr int kLastRegisterYear = 2099;

// Whole seconds since 1 January 1970 of the same wall-clock time, for
// differences between two local times; milliseconds are dropped.
std::int64_t localSeconds(const TLocalDateTime& t);
TLocalDateTime fromLocalSeconds(std::int64_t seconds);

// The PC's local date and time now. Callers that must be testable take a
// TLocalClock and default it to this.
TLocalDateTime pcLocalNow();
using TLocalClock = std::function<TLocalDateTime()>;

// FBH_SummerDTFor: true from the last Sunday of March 02:00:00.000
// (included) up to the last Sunday of October 03:00:00.000 (excluded) of the
// time's own year. An invalid date is never summer time.
bool FBH_SummerDTFor(const TLocalDateTime& t);

// "dd-mm-yy hh:nn:ss", followed by " DST" when `dst`; milliseconds dropped.
// Throws std::invalid_argument for an invalid date-time or a year the
// register cannot hold.
std::string registerDateTimeText(const TLocalDateTime& t, bool dst);

// The text the register gets for `t`: with " DST" exactly when the register
// switches summer time itself and `t` falls into summer time.
std::string registerDateTimeFor(const TLocalDateTime& t, bool autoDateTime);

// A date-time text the register reported.
struct TRegisterTime {
    TLocalDateTime time;  // milliseconds 0
    bool dst = false;     // the text carried "DST"
};

// Reads the register's text as the clock page does: day up to the first
// "-", month up to the next "-", year (less 2000) up to the next blank,
// hour up to ":", minute up to the next ":", and the rest the second, cut
// at a blank when the rest carries "DST". Nothing when a part is not a
// number or the result is no real date and time (answer_reading.h says why).
std::optional<TRegisterTime> readRegisterDateTime(std::string_view text);

}  // namespace tessel
