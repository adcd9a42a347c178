/*
 * Checks date arithmetic, validity, comparison and text output against tables of expected results.
 * Dates are built from local fields, so the outcome depends on the time zone of the process; cases
 * that need another zone hold a ScopedTimeZone for just their own block. Months count from 0 and
 * weekdays from Sunday as 0 throughout. Tests that read the current time set the virtual wall
 * clock first, so that the answer is known.
 */
#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using platform::Date;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
// In milliseconds, the unit of time values.
constexpr double hour = 3600000;

// Local components, as text so that a failing case shows the whole date.
std::string components(const Date& d)
{
    // Numbers are not padded and the month stays zero-based, so 1 January 2027 reads "2027-0-1
    // 0:0:0.0".
    return QStringLiteral("%1-%2-%3 %4:%5:%6.%7")
        .arg(d.fullYear())
        .arg(d.month())
        .arg(d.date())
        .arg(d.hours())
        .arg(d.minutes())
        .arg(d.seconds())
        .arg(d.milliseconds())
        .toStdString();
}

// The test binary runs in Asia/Shanghai (UTC+8, no daylight saving in these years).
TEST(DateTest, ConstructorCarriesOver)
{
    // Fields outside their range carry into the next larger one. Month 25 of 2026 is two years and
    // one month on, so February 2028, and day 0 is the last day of the month before. Fractions are
    // cut off, not rounded: day 3.99 is day 3. The year 99 is read as 1999, while 100 is taken as
    // it stands.
    const struct
    {
        double year, month, day, hours, minutes, seconds, ms;
        const char* expected; // months from 0
    } cases[] = {
        {2026, 12, 1, 0, 0, 0, 0, "2027-0-1 0:0:0.0"},
        {2026, -1, 1, 0, 0, 0, 0, "2025-11-1 0:0:0.0"},
        {2026, 25, 1, 0, 0, 0, 0, "2028-1-1 0:0:0.0"},
        {2026, -13, 1, 0, 0, 0, 0, "2024-11-1 0:0:0.0"},
        {2026, 0, 32, 0, 0, 0, 0, "2026-1-1 0:0:0.0"},
        {2026, 0, 0, 0, 0, 0, 0, "2025-11-31 0:0:0.0"},
        {2026, 0, -1, 0, 0, 0, 0, "2025-11-30 0:0:0.0"},
        {2026, 0, 366, 0, 0, 0, 0, "2027-0-1 0:0:0.0"},
        {2024, 0, 367, 0, 0, 0, 0, "2025-0-1 0:0:0.0"},
        {2024, 1, 29, 0, 0, 0, 0, "2024-1-29 0:0:0.0"},
        {2023, 1, 29, 0, 0, 0, 0, "2023-2-1 0:0:0.0"},
        {2100, 1, 29, 0, 0, 0, 0, "2100-2-1 0:0:0.0"},
        {2024, 2, 0, 0, 0, 0, 0, "2024-1-29 0:0:0.0"},
        {2100, 2, 0, 0, 0, 0, 0, "2100-1-28 0:0:0.0"},
        {2000, 2, 0, 0, 0, 0, 0, "2000-1-29 0:0:0.0"},
        {2026, 0, 1, 24, 0, 0, 0, "2026-0-2 0:0:0.0"},
        {2026, 0, 1, -1, 0, 0, 0, "2025-11-31 23:0:0.0"},
        {2026, 0, 1, 0, 90, 0, 0, "2026-0-1 1:30:0.0"},
        {2026, 0, 1, 0, 0, -1, 0, "2025-11-31 23:59:59.0"},
        {2026, 0, 1, 0, 0, 0, 1500, "2026-0-1 0:0:1.500"},
        {2026, 0, 1, 0, 0, 0, -1, "2025-11-31 23:59:59.999"},
        {2026.7, 1.9, 3.99, 4.5, 0, 0, 0, "2026-1-3 4:0:0.0"},
        {99, 0, 1, 0, 0, 0, 0, "1999-0-1 0:0:0.0"},
        {100, 0, 1, 0, 0, 0, 0, "100-0-1 0:0:0.0"},
    };
    for (const auto& c : cases) {
        const Date d(c.year, c.month, c.day, c.hours, c.minutes, c.seconds, c.ms);
        EXPECT_EQ(components(d), c.expected) << c.year << " " << c.month << " " << c.day;
    }
    // Local time is eight hours ahead of UTC, so 08:00 on 1 January 1970 is the epoch itself.
    EXPECT_EQ(Date(1970, 0, 1, 8).time(), 0);
    // A day left out counts as 1.
    EXPECT_EQ(Date(2026, 0).time(), Date(2026, 0, 1).time());
}

TEST(DateTest, SettersCarryOver)
{
    // Fields that a setter does not name keep their values, and the whole date is then carried.
    // From 31 January 2024, setMonth(1) asks for 31 February; that month has 29 days, so the
    // result is 2 March. setMonth(1, 29) names the day as well and stays in February.
    const struct
    {
        const char* name;
        std::function<double(Date&)> set;
        const char* expected;
    } cases[] = {
        {"setMonth(1)", [](Date& d) { return d.setMonth(1); }, "2024-2-2 10:20:30.400"},
        {"setMonth(1, 29)", [](Date& d) { return d.setMonth(1, 29); }, "2024-1-29 10:20:30.400"},
        {"setMonth(12)", [](Date& d) { return d.setMonth(12); }, "2025-0-31 10:20:30.400"},
        {"setMonth(-2)", [](Date& d) { return d.setMonth(-2); }, "2023-11-1 10:20:30.400"},
        {"setDate(0)", [](Date& d) { return d.setDate(0); }, "2023-11-31 10:20:30.400"},
        {"setDate(60)", [](Date& d) { return d.setDate(60); }, "2024-1-29 10:20:30.400"},
        {"setFullYear(2025)", [](Date& d) { return d.setFullYear(2025); }, "2025-0-31 10:20:30.400"},
        {"setFullYear(2025, 1, 29)", [](Date& d) { return d.setFullYear(2025, 1, 29); },
         "2025-2-1 10:20:30.400"},
        {"setHours(25)", [](Date& d) { return d.setHours(25); }, "2024-1-1 1:20:30.400"},
        {"setHours(1, 2, 3, 4)", [](Date& d) { return d.setHours(1, 2, 3, 4); }, "2024-0-31 1:2:3.4"},
        {"setMinutes(-1)", [](Date& d) { return d.setMinutes(-1); }, "2024-0-31 9:59:30.400"},
        {"setMinutes(5, 6)", [](Date& d) { return d.setMinutes(5, 6); }, "2024-0-31 10:5:6.400"},
        {"setSeconds(90, 500)", [](Date& d) { return d.setSeconds(90, 500); }, "2024-0-31 10:21:30.500"},
        {"setMilliseconds(-1)", [](Date& d) { return d.setMilliseconds(-1); }, "2024-0-31 10:20:29.999"},
        {"setTime(0)", [](Date& d) { return d.setTime(0); }, "1970-0-1 8:0:0.0"},
    };
    for (const auto& c : cases) {
        // Built anew for each case so that no setter sees the result of the one before. The 31st
        // is chosen because shorter months force a carry.
        Date d(2024, 0, 31, 10, 20, 30, 400);
        const double returned = c.set(d);
        EXPECT_EQ(components(d), c.expected) << c.name;
        // A setter returns the new time value, which must match what the date now holds.
        EXPECT_EQ(returned, d.time()) << c.name;
    }

    Date leapDay(2024, 1, 29);
    // 2025 has no 29 February, so the date moves on to 1 March.
    leapDay.setFullYear(2025);
    EXPECT_EQ(components(leapDay), "2025-2-1 0:0:0.0");
}

TEST(DateTest, InvalidDates)
{
    Date invalid(nan);
    EXPECT_FALSE(invalid.isValid());
    EXPECT_EQ(invalid.toString().toStdString(), "Invalid Date");
    // Changing one field cannot repair an invalid date, as the other fields are unknown.
    EXPECT_TRUE(std::isnan(invalid.setMonth(1)));
    EXPECT_TRUE(std::isnan(invalid.setDate(1)));
    EXPECT_TRUE(std::isnan(invalid.setHours(1)));
    // setFullYear starts again from local time 0.
    invalid.setFullYear(2026);
    EXPECT_EQ(components(invalid), "2026-0-1 0:0:0.0");

    // One field that is not a number makes the whole date invalid.
    EXPECT_FALSE(Date(2026, nan).isValid());
    Date d(2026, 0, 1);
    d.setDate(nan);
    EXPECT_FALSE(d.isValid());
    // The runtime's range of time values: 100 000 000 days either side of the epoch.
    EXPECT_TRUE(Date(8.64e15).isValid());
    // The limit is 100 000 000 times 86 400 000 ms. It lies below 2^53, so adding 1 is still exact
    // in a double and does test the next value.
    EXPECT_FALSE(Date(8.64e15 + 1).isValid());
    EXPECT_FALSE(Date(-8.64e15 - 1).isValid());
    // A fraction of a millisecond is dropped.
    EXPECT_EQ(Date(1.9).time(), 1);
}

TEST(DateTest, Weekdays)
{
    // The table includes dates before the epoch, where the day count is negative, and both kinds
    // of century year: 2000 is a leap year, 1900 and 2100 are not.
    const struct
    {
        double year, month, day;
        int weekday;
    } cases[] = {
        {1970, 0, 1, 4},   {1969, 11, 31, 3}, {1900, 0, 1, 1}, {2000, 0, 1, 6}, {2024, 1, 29, 4},
        {2026, 11, 26, 6}, {2026, 2, 8, 0},   {1600, 2, 1, 3}, {2100, 2, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Date(c.year, c.month, c.day).day(), c.weekday) << c.year << " " << c.month << " " << c.day;
}

TEST(DateTest, ComparesByTimeValue)
{
    const Date first(2026, 0, 1);
    const Date second(2026, 0, 2);
    EXPECT_LT(first, second);
    EXPECT_GT(second, first);
    EXPECT_EQ(first, Date(first.time()));
    EXPECT_NE(first, second);
    const Date invalid(nan);
    // Invalid dates compare as NaN does: equality and ordering are both false, even against the
    // same object. Code that sorts dates must keep invalid ones out.
    EXPECT_FALSE(invalid == invalid);
    EXPECT_FALSE(invalid < first);
    EXPECT_FALSE(invalid > first);
}

TEST(DateTest, DayArithmeticKeepsTheWallClockAcrossDaylightSaving)
{
    // elapsedHours is the real time between two readings of 09:00. In New York the clock skips an
    // hour on 8 March, so the step from the 7th takes 23 hours, and the week from 1 March takes 7
    // * 24 - 1 = 167. Going back over a change gives the same count with a minus sign.
    const struct
    {
        const char* zone;
        double year, month, day;
        int addDays;
        const char* expected;
        double elapsedHours;
    } cases[] = {
        {"America/New_York", 2026, 2, 7, 1, "2026-2-8 9:0:0.0", 23},
        {"America/New_York", 2026, 9, 31, 1, "2026-10-1 9:0:0.0", 25},
        {"America/New_York", 2026, 2, 1, 7, "2026-2-8 9:0:0.0", 7 * 24 - 1},
        {"America/New_York", 2026, 2, 8, -1, "2026-2-7 9:0:0.0", -23},
        {"America/New_York", 2026, 10, 1, -1, "2026-9-31 9:0:0.0", -25},
        {"Europe/Berlin", 2026, 2, 28, 1, "2026-2-29 9:0:0.0", 23},
        {"Europe/Berlin", 2026, 9, 24, 1, "2026-9-25 9:0:0.0", 25},
    };
    for (const auto& c : cases) {
        // Must exist before the date is built, since the local fields are read in this zone. It
        // ends with the loop body, so the next case can set its own.
        const ScopedTimeZone zone(c.zone);
        Date d(c.year, c.month, c.day, 9);
        const double before = d.time();
        // Works on the local day, not on 24-hour steps. For 31 October plus one the argument is
        // 32, which carries to 1 November.
        d.setDate(d.date() + c.addDays);
        EXPECT_EQ(components(d), c.expected) << c.zone << " " << c.month << " " << c.day;
        EXPECT_EQ(d.time() - before, c.elapsedHours * hour) << c.zone << " " << c.month << " " << c.day;
    }
}

TEST(DateTest, SkippedAndRepeatedWallClockTimes)
{
    const ScopedTimeZone zone("America/New_York");
    // 02:30 does not exist on 8 March: read with the offset before the change, it is 03:30.
    EXPECT_EQ(Date(2026, 2, 8, 2, 30).toString().toStdString(), "Sun Mar 8 03:30:00 GMT-0400 2026");
    // 01:30 happens twice on 1 November: the first one, still on daylight time.
    const Date repeated(2026, 10, 1, 1, 30);
    EXPECT_EQ(repeated.toString().toStdString(), "Sun Nov 1 01:30:00 GMT-0400 2026");
    // One real hour later the clock shows the same reading, and only the offset tells the two
    // apart.
    EXPECT_EQ(Date(repeated.time() + hour).toString().toStdString(), "Sun Nov 1 01:30:00 GMT-0500 2026");
}

TEST(DateTest, ToStringInTheRuntimesForm)
{
    // The day of the month is not padded but the time is. Kolkata and St. John's have offsets with
    // a half hour, which checks the minutes of the offset on both sides of UTC.
    const struct
    {
        const char* zone;
        double year, month, day, hours, minutes, seconds;
        const char* expected;
    } cases[] = {
        {"Asia/Shanghai", 2026, 11, 26, 9, 31, 4, "Sat Dec 26 09:31:04 GMT+0800 2026"},
        {"Asia/Shanghai", 2026, 2, 1, 0, 0, 0, "Sun Mar 1 00:00:00 GMT+0800 2026"},
        {"America/New_York", 2026, 0, 5, 23, 59, 59, "Mon Jan 5 23:59:59 GMT-0500 2026"},
        {"Asia/Kolkata", 2026, 6, 4, 12, 0, 0, "Sat Jul 4 12:00:00 GMT+0530 2026"},
        {"America/St_Johns", 2026, 0, 15, 8, 5, 9, "Thu Jan 15 08:05:09 GMT-0330 2026"},
        {"UTC", 1970, 0, 1, 0, 0, 0, "Thu Jan 1 00:00:00 GMT+0000 1970"},
    };
    for (const auto& c : cases) {
        const ScopedTimeZone zone(c.zone);
        const Date d(c.year, c.month, c.day, c.hours, c.minutes, c.seconds);
        EXPECT_EQ(d.toString().toStdString(), c.expected) << c.zone;
    }
}

TEST(DateTest, NowReadsTheWallClock)
{
    platform::Clock::useVirtual();
    const double wall = Date(2026, 4, 20, 8).time();
    platform::Clock::setWallTime(wall);
    EXPECT_EQ(Date().time(), wall);
    platform::Clock::useReal();
    // Back in real mode the wall time set above no longer applies.
    EXPECT_NE(Date().time(), wall);
}

TEST(DateTest, AChangeOfZoneIsSeenAtOnce)
{
    // The same wall-clock time, asked for in one zone after another within one process.
    const double shanghai = Date(2026, 6, 1, 12).time();
    double newYork = 0;
    {
        const ScopedTimeZone zone("America/New_York");
        newYork = Date(2026, 6, 1, 12).time();
        // Noon in Shanghai is 04:00 UTC, which is midnight in New York on summer time. The stored
        // time value is the same; only its reading changes.
        EXPECT_EQ(Date(shanghai).hours(), 0);
    }
    EXPECT_EQ(newYork - shanghai, 12 * 3600000.0);
    // The inner block has ended, so the first zone must be in force again, with no offset kept
    // from New York.
    EXPECT_EQ(Date(shanghai).hours(), 12);
}

} // namespace
