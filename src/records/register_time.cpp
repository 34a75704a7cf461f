/*
 * Converts between register date-time texts and local date-time values, and does the calendar
 * arithmetic behind them. Seconds are counted from 1970-01-01 on the civil calendar with no time
 * zone applied, so they serve for differences and ordering of local times. Summer time is decided
 * by the last Sundays of March and October. Writing refuses values outside the register's years.
 */
#include "records/register_time.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <tuple>

#include "util/message_text.h"

namespace tessel {

namespace {

using namespace std::chrono;

constexpr std::int64_t kDay = 86400;

year_month_day dateOf(const TLocalDateTime& t) {
    return year{t.year} / month{static_cast<unsigned>(t.month)} / day{static_cast<unsigned>(t.day)};
}

// Field by field is date and time order for valid values.
auto ordered(const TLocalDateTime& t) {
    return std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond);
}

// The last Sunday of the month at the hour.
TLocalDateTime lastSundayAt(int y, unsigned m, int hour) {
    const year_month_day sunday{sys_days{year{y} / month{m} / Sunday[last]}};
    return {y, static_cast<int>(m), static_cast<int>(static_cast<unsigned>(sunday.day())), hour};
}

// Digits only: from_chars takes a sign, the register writes none.
std::optional<int> number(std::string_view part) {
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // A part with anything after its digits is refused, as is one with a leading minus.
    if (part.empty() || part.front() == '-' || error != std::errc{} ||
        end != part.data() + part.size())
        return std::nullopt;
    return value;
}

// The text before the delimiter, taken off the front of `rest`; all of it
// when the delimiter is absent.
std::string_view cut(std::string_view& rest, char delimiter) {
    const std::size_t at = rest.find(delimiter);
    const std::string_view part = rest.substr(0, at);
    // Without the delimiter the rest becomes empty, so later cuts yield empty parts and number
    // refuses them.
    rest = at == std::string_view::npos ? std::string_view{} : rest.substr(at + 1);
    return part;
}

}  // namespace

bool isValidDateTime(const TLocalDateTime& t) {
    // ok() refuses days the month lacks, such as 31 April.
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && dateOf(t).ok() &&
           t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 &&
           t.second <= 59 && t.millisecond >= 0 && t.millisecond <= 999;
}

std::int64_t localSeconds(const TLocalDateTime& t) {
    const std::int64_t days = sys_days{dateOf(t)}.time_since_epoch().count();
    // Example: 2000-01-01 00:00:00 is day 10957, so 946684800 seconds.
    return days * kDay + t.hour * 3600 + t.minute * 60 + t.second;
}

TLocalDateTime fromLocalSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / kDay;
    std::int64_t rest = seconds % kDay;
    // Division truncates toward zero, so a negative remainder is moved to the day before: -1
    // becomes day -1 and 86399 seconds, 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += kDay;
        --days;
    }
    const year_month_day date{sys_days{std::chrono::days{days}}};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60)};
}

TLocalDateTime pcLocalNow() {
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The milliseconds come from the same instant as the seconds, as the remainder of its count
    // since the epoch.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,       local.tm_hour,
            local.tm_min,         local.tm_sec,     static_cast<int>(ms)};
}

bool FBH_SummerDTFor(const TLocalDateTime& t) {
    if (!isValidDateTime(t)) return false;
    const TLocalDateTime start = lastSundayAt(t.year, 3, 2);
    const TLocalDateTime end = lastSundayAt(t.year, 10, 3);
    // From 02:00 on the start Sunday up to, not including, 03:00 on the end Sunday; in 2024 those
    // Sundays are 31 March and 27 October.
    return ordered(t) >= ordered(start) && ordered(t) < ordered(end);
}

std::string registerDateTimeText(const TLocalDateTime& t, bool dst) {
    if (!isValidDateTime(t) || t.year < kFirstRegisterYear || t.year > kLastRegisterYear) {
        throw std::invalid_argument(messageText(
            QT_TRANSLATE_NOOP("Records", "the register cannot take the date and time %1"),
            {formatDateTime("yyyy-mm-dd hh:nn:ss", t)}));
    }
    // The same day-month-two-digit-year form that readRegisterDateTime reads, with " DST" added
    // for summer time.
    return formatDateTime("dd-mm-yy hh:nn:ss", t) + (dst ? " DST" : "");
}

std::string registerDateTimeFor(const TLocalDateTime& t, bool autoDateTime) {
    return registerDateTimeText(t, autoDateTime && FBH_SummerDTFor(t));
}

std::optional<TRegisterTime> readRegisterDateTime(std::string_view text) {
    std::string_view rest = text;
    const auto day = number(cut(rest, '-'));
    const auto month = number(cut(rest, '-'));
    const auto year = number(cut(rest, ' '));
    const auto hour = number(cut(rest, ':'));
    const auto minute = number(cut(rest, ':'));
    TRegisterTime result;
    result.dst = rest.find("DST") != std::string_view::npos;
    // Example: "05-03-24 14:07:09 DST" leaves "09 DST" here, the seconds are cut at the space, and
    // the result is 2024-03-05 14:07:09 in summer time.
    const auto second = number(result.dst ? cut(rest, ' ') : rest);
    if (!day || !month || !year || !hour || !minute || !second) return std::nullopt;
    // Far beyond 99 the year is no two-digit year, and 2000 + it may not fit.
    if (*year > kLastRegisterYear - 2000) return std::nullopt;
    result.time = {2000 + *year, *month, *day, *hour, *minute, *second};
    // Calendar and clock ranges are checked only after the year is made whole, so 29-02-23 is
    // refused.
    if (!isValidDateTime(result.time)) return std::nullopt;
    return result;
}

}  // namespace tessel
