// The register's date-time text and the summer-time rule: pure functions,
// checked against the instants the register switches at.
#include "records/register_time.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tessel {
namespace {

// The time fields default to zero, so `at(2024, 1, 1)` is midnight; the order of the fields
// follows `TLocalDateTime`'s aggregate order.
TLocalDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return {y, mo, d, h, mi, s, ms};
}

// Each boundary is checked one second and one millisecond either side. Summer starts at 02:00 on
// the last Sunday of March and ends at 03:00 on the last Sunday of October. An earlier Sunday of
// the same month must not switch, which tells "last Sunday" apart from "a Sunday".
TEST(SummerTime, SwitchesAtTheLastSundaysInstants) {
    struct Case {
        TLocalDateTime t;
        bool summer;
    } const cases[] = {
        // 2022: 27 March 02:00 to 30 October 03:00.
        {at(2022, 3, 27, 1, 59, 59), false},
        {at(2022, 3, 27, 1, 59, 59, 999), false},
        {at(2022, 3, 27, 2, 0, 0), true},
        {at(2022, 3, 27, 2, 0, 1), true},
        {at(2022, 3, 20, 2, 0, 0), false},  // an earlier Sunday of March
        {at(2022, 7, 1, 12), true},
        {at(2022, 10, 30, 2, 59, 59), true},
        {at(2022, 10, 30, 2, 59, 59, 999), true},
        {at(2022, 10, 30, 3, 0, 0), false},
        {at(2022, 10, 30, 3, 0, 1), false},
        {at(2022, 10, 23, 3, 0, 0), true},  // an earlier Sunday of October
        // 2024: 31 March is itself a Sunday; the end is 27 October.
        {at(2024, 3, 31, 1, 59, 59), false},
        {at(2024, 3, 31, 2, 0, 0), true},
        {at(2024, 3, 30, 23, 0, 0), false},
        {at(2024, 10, 27, 2, 59, 59), true},
        {at(2024, 10, 27, 3, 0, 0), false},
        {at(2024, 10, 31, 12), false},
        {at(2024, 1, 1), false},
        {at(2024, 12, 31, 23, 59, 59), false},
        // No summer time for a date that does not exist.
        {at(2023, 6, 31, 12), false},
    };
    // On failure the full date and time is printed field by field, because the struct itself has
    // no printer.
    for (const Case& c : cases) {
        EXPECT_EQ(FBH_SummerDTFor(c.t), c.summer)
            << c.t.year << '-' << c.t.month << '-' << c.t.day << ' ' << c.t.hour << ':'
            << c.t.minute << ':' << c.t.second << '.' << c.t.millisecond;
    }
}

// The text is day-month-two-digit-year with the time to the second, so the 870 ms are dropped. "
// DST" is added only when both the flag and summer time hold: 5 July 2024 gets it with the flag
// and loses it without.
TEST(RegisterDateTimeText, CarriesDstOnlyWhenTheRegisterSwitchesAndItIsSummer) {
    struct Case {
        TLocalDateTime t;
        bool autoDateTime;
        const char* text;
    } const cases[] = {
        {at(2024, 7, 5, 14, 3, 9, 870), true, "05-07-24 14:03:09 DST"},
        {at(2024, 7, 5, 14, 3, 9, 870), false, "05-07-24 14:03:09"},
        {at(2024, 1, 1, 0, 0, 0), true, "01-01-24 00:00:00"},
        {at(2000, 12, 9, 9, 8, 7), true, "09-12-00 09:08:07"},
        {at(2099, 3, 29, 2, 0, 0), true, "29-03-99 02:00:00 DST"},
    };
    for (const Case& c : cases) EXPECT_EQ(registerDateTimeFor(c.t, c.autoDateTime), c.text);
}

// A two-digit year covers only 2000 to 2099; a 30 February and hour 24 are refused as well, by
// `std::invalid_argument`.
TEST(RegisterDateTimeText, RefusesWhatTheTwoDigitYearCannotCarry) {
    for (const TLocalDateTime& t : {at(1999, 12, 31, 23, 59, 59), at(2100, 1, 1), at(2024, 2, 30),
                                    at(2024, 5, 5, 24, 0, 0)}) {
        EXPECT_THROW(registerDateTimeText(t, false), std::invalid_argument) << t.year;
    }
}

// The reader takes fields without leading zeros, so "1-2-3 4:5:6" is 1 February 2003 at 04:05:06;
// 29 February passes in the leap year 2024.
TEST(RegisterDateTimeText, ReadsWhatTheRegisterReports) {
    struct Case {
        const char* text;
        TLocalDateTime time;
        bool dst;
    } const cases[] = {
        {"31-12-23 23:59:58 DST", at(2023, 12, 31, 23, 59, 58), true},
        {"05-07-24 14:03:09", at(2024, 7, 5, 14, 3, 9), false},
        {"29-02-24 00:00:00", at(2024, 2, 29), false},
        {"1-2-3 4:5:6", at(2003, 2, 1, 4, 5, 6), false},
    };
    for (const Case& c : cases) {
        const auto read = readRegisterDateTime(c.text);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->time, c.time) << c.text;
        EXPECT_EQ(read->dst, c.dst) << c.text;
    }
    // What the register writes round-trips.
    const TLocalDateTime t = at(2031, 10, 26, 2, 59, 59);
    // The instant written with summer time, " DST" included, reads back to the same time.
    EXPECT_EQ(readRegisterDateTime(registerDateTimeFor(t, true))->time, t);
}

// Refused: a missing time or seconds field, impossible dates and hours, "DST" with no space before
// it, letters, a negative or three-digit year, 29 February in 2023, and a year too large to hold.
TEST(RegisterDateTimeText, RefusesAnAnswerThatIsNoDateTime) {
    for (const char* text :
         {"", "OK", "31-12-23", "31-12-23 23:59", "30-02-23 10:00:00", "31-12-23 24:00:00",
          "31-12-23 23:59:58DST", "aa-12-23 23:59:58", "05-07--1 10:00:00", "05-07-100 10:00:00",
          "05-07-24 10:00:0x", "29-02-23 00:00:00", "garbage", "01-01-2147483647 00:00:00"}) {
        EXPECT_FALSE(readRegisterDateTime(text)) << '"' << text << '"';
    }
}

// From 23:59:58 on 31 December to the new year is 2 s; 28 February to 1 March 2024 spans the leap
// day, so 2 × 86400 s. The round trip holds before 1970 as well.
TEST(LocalSeconds, DifferencesCrossDaysAndYears) {
    EXPECT_EQ(localSeconds(at(2024, 1, 1)) - localSeconds(at(2023, 12, 31, 23, 59, 58)), 2);
    EXPECT_EQ(localSeconds(at(2024, 3, 1)) - localSeconds(at(2024, 2, 28)), 2 * 86400);
    for (const TLocalDateTime& t :
         {at(1970, 1, 1), at(2024, 2, 29, 13, 14, 15), at(1969, 12, 31, 23, 0, 0)})
        EXPECT_EQ(fromLocalSeconds(localSeconds(t)), t);
}

}  // namespace
}  // namespace tessel
