#include "calendar/data/TimeLeach.h"
#include "calendar/data/XmlObj.h"
#include "platform/core/Date.h"
#include "platform/core/Value.h"
#include "support/FixedNow.h"
#include "support/QtPrinters.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

using namespace calendar;
using platform::Date;
using platform::Value;

namespace {

struct Grid
{
    Date first;
    Date last;
    int year;
    int month;
};

// The June 2014 grid from Monday 26 May to Sunday 6 July; 1 June 2014 is a Sunday.
// Made after the test main has set the time zone.
Grid june2014()
{
    return {Date(2014, 4, 26), Date(2014, 6, 6), 2014, 5};
}

// Occurrences as "start>end" date texts, oldest found first.
QStringList expand(const QString& pattern, const QString& end, const Grid& grid)
{
    TimeLeach leach;
    leach.areaStartDate = grid.first;
    leach.areaEndDate = grid.last;
    leach.setCurrentYear(grid.year);
    leach.setCurrentMonth(grid.month);
    Value r = Value::object();
    r.set(QStringLiteral("id"), QStringLiteral("1"));
    r.set(QStringLiteral("i"), 1);
    r.set(QStringLiteral("s"), pattern);
    r.set(QStringLiteral("e"), end);
    leach.setData(r);
    QStringList out;
    for (const auto& o : leach.noteList()) {
        EXPECT_TRUE(o->isDouble);
        EXPECT_EQ(o->moreDate, pattern);
        out.prepend(XmlObj::toDateString(o->startDate) + QLatin1Char('>') + XmlObj::toDateString(o->endDate));
    }
    out.sort();
    EXPECT_EQ(leach.currentMonth(), grid.month);
    return out;
}

struct Case
{
    const char* pattern;
    const char* end;
    QStringList expected;
};

void check(const std::vector<Case>& cases, const Grid& grid)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        QStringList expected = c.expected;
        expected.sort();
        EXPECT_EQ(expand(QString::fromUtf8(c.pattern), QString::fromUtf8(c.end), grid), expected);
    }
}

TEST(TimeLeach, DayListsStepsAndWholeMonths)
{
    check({
              {"*-*-15", "2014-1-1-10-30", {"2014-6-15>2014-6-15-10-30"}},
              {"*-*-15", "", {"2014-6-15>2014-6-15"}},
              {"*-*-1/7~31", "2014-1-1-9-0",
               {"2014-5-29>2014-5-29-9-0", "2014-6-1>2014-6-1-9-0", "2014-6-8>2014-6-8-9-0",
                "2014-6-15>2014-6-15-9-0", "2014-6-22>2014-6-22-9-0", "2014-6-29>2014-6-29-9-0",
                "2014-7-1>2014-7-1-9-0"}},
              {"*-*-1,27-8-30", "", {"2014-5-27-8-30>2014-5-27", "2014-6-1-8-30>2014-6-1",
                                      "2014-6-27-8-30>2014-6-27", "2014-7-1-8-30>2014-7-1"}},
              {"*-6~8-15", "", {"2014-6-15>2014-6-15"}},
              {"*-5-15", "", {"2014-6-15>2014-6-15"}},
              {"2014-*-15", "", {"2014-6-15>2014-6-15"}},
              {"2013-*-15", "", {}},
              {"2010~*-*-15", "", {"2014-6-15>2014-6-15"}},
              {"2015~2020-*-15", "", {}},
              {"2014,2016-5-15", "", {"2014-6-15>2014-6-15"}},
              {"*-*-?", "", {}},
              {"?-*-1", "", {}},
              {"*-*-5/3", "", {}},
              {"*-*", "", {}},
          },
          june2014());
}

// The whole-month and merged-step forms carry the anchor's time of day, which the expander took
// from the clock when it was made.
TEST(TimeLeach, WholeMonthsAndMergedStepsKeepTheAnchorsTimeOfDay)
{
    const FixedNow fixed(Date(2031, 8, 17, 14, 30));
    TimeLeach leach;
    leach.areaStartDate = june2014().first;
    leach.areaEndDate = june2014().last;
    leach.setCurrentYear(2014);
    leach.setCurrentMonth(5);
    Value r = Value::object();
    r.set(QStringLiteral("s"), QStringLiteral("*-*-*"));
    leach.setData(r);
    ASSERT_EQ(leach.noteList().size(), 3);
    for (const auto& o : leach.noteList()) {
        EXPECT_EQ(o->startDate->date(), 1);
        EXPECT_EQ(o->startDate->hours(), 14);
        EXPECT_EQ(o->startDate->minutes(), 30);
        EXPECT_EQ(o->endDate->hours(), 14);
    }
    QList<int> lastDays;
    for (const auto& o : leach.noteList())
        lastDays.prepend(o->endDate->date());
    EXPECT_EQ(lastDays, QList<int>({30, 31, 31}));

    r.set(QStringLiteral("s"), QStringLiteral("*-*-5/1~8"));
    leach.setData(r);
    ASSERT_EQ(leach.noteList().size(), 2);
    for (const auto& o : leach.noteList()) {
        EXPECT_EQ(o->startDate->date(), 5);
        EXPECT_EQ(o->endDate->date(), 8);
        EXPECT_EQ(o->startDate->hours(), 14);
    }
}

TEST(TimeLeach, WeekForms)
{
    check({
              {"*-*-2#1,2,3", "", {"2014-6-9>2014-6-11", "2014-7-7>2014-7-9"}},
              {"*-*-1#6,7", "", {"2014-6-7>2014-6-8", "2014-7-5>2014-7-6"}},
              {"*-*-5#5,6,7", "", {"2014-5-30>2014-5-31"}},
              {"*-*-2#1,2-9-0", "2014-1-1-10-0", {"2014-6-9-9-0>2014-6-9-10-0", "2014-6-10-9-0>2014-6-10-10-0"}},
              // 1 June is a Sunday: week 0 holds it alone.
              {"*-*-0#7", "", {"2014-6-1>2014-6-1"}},
              {"*-*-2#1,3", "", {"2014-6-9>2014-6-9", "2014-6-11>2014-6-11", "2014-7-7>2014-7-7"}},
              {"*-6~6-1#1", "", {"2014-6-2>2014-6-2"}},
          },
          june2014());
}

// The week form walks every month of the shown range, and each of them must pass the year and month
// fields as a run's month does: lists, steps and numbers as much as ranges.
TEST(TimeLeach, WeekFormsHonourTheYearAndMonthFields)
{
    // 1 July 2014 is a Tuesday; the grid runs from 30 June to 10 August.
    const Grid july2014{Date(2014, 5, 30), Date(2014, 7, 10), 2014, 6};
    check({
              {"*-*-1#5", "", {"2014-7-4>2014-7-4", "2014-8-1>2014-8-1"}},
              {"*-5,6-1#5", "", {"2014-7-4>2014-7-4"}},
              {"*-6,7-1#5", "", {"2014-7-4>2014-7-4", "2014-8-1>2014-8-1"}},
              {"*-7-1#5", "", {"2014-8-1>2014-8-1"}},
              {"*-6/2-1#5", "", {"2014-7-4>2014-7-4"}},
              {"*-7~7-1#5", "", {"2014-7-4>2014-7-4"}},
          },
          july2014);
    // 1 December 2014 is a Monday; the grid runs from 1 December to 11 January 2015.
    const Grid december2014{Date(2014, 11, 1), Date(2015, 0, 11), 2014, 11};
    check({
              {"2014,2016-*-1#4", "", {"2014-12-4>2014-12-4"}},
              {"2014,2015-*-1#4", "", {"2014-12-4>2014-12-4", "2015-1-1>2015-1-1"}},
              {"2012/2-*-1#4", "", {"2014-12-4>2014-12-4"}},
              {"2014,2016-1~12-1#4", "", {"2014-12-4>2014-12-4"}},
              {"2014~*-*-1#4", "", {"2014-12-4>2014-12-4", "2015-1-1>2015-1-1"}},
          },
          december2014);
}

// Month ends and leap years: the list form carries a day past the month's end into the next month,
// and a plain month number then drops it.
TEST(TimeLeach, MonthEndsAndLeapYears)
{
    const Grid feb2016{Date(2016, 0, 25), Date(2016, 2, 6), 2016, 1};
    const Grid feb2015{Date(2015, 0, 26), Date(2015, 2, 8), 2015, 1};
    check({{"*-1-29", "", {"2016-2-29>2016-2-29"}},
           {"*-*-5#1", "", {"2016-1-25>2016-1-25", "2016-2-29>2016-2-29"}}},
          feb2016);
    check({{"*-1-29", "", {}},
           {"*-*-5#1", "", {"2015-1-26>2015-1-26"}},
           // 29 February 2015 is 1 March, kept: the month field is no plain number.
           {"*-*-29", "", {"2015-1-29>2015-1-29", "2015-3-1>2015-3-1"}}},
          feb2015);
    // 31 June is 1 July; the rest of the list follows into July.
    check({{"*-*-31", "", {"2014-5-31>2014-5-31", "2014-7-1>2014-7-1"}},
           {"*-*-31,2", "", {"2014-5-31>2014-5-31", "2014-7-1>2014-7-1", "2014-7-2>2014-7-2"}}},
          june2014());
    // December to January crosses the year.
    const Grid jan2015{Date(2014, 11, 29), Date(2015, 1, 8), 2015, 0};
    check({{"*-*-30", "", {"2014-12-30>2014-12-30", "2015-1-30>2015-1-30"}}, {"*-12~1-1", "", {}}}, jan2015);
}

// São Paulo skipped 00:00 on 19 October 2014: a day moved onto it reads 01:00, and the list form's
// running date keeps that time of day for the rest of its list (a start sets its own time again).
TEST(TimeLeach, ADayWhoseMidnightWasSkipped)
{
    const ScopedTimeZone zone("America/Sao_Paulo");
    const Grid october2014{Date(2014, 8, 28), Date(2014, 10, 8), 2014, 9};
    check({
              {"*-*-19", "", {"2014-10-19-1-0>2014-10-19-1-0"}},
              {"*-*-12,19,25", "",
               {"2014-10-12>2014-10-12", "2014-10-19-1-0>2014-10-19-1-0", "2014-10-25>2014-10-25-1-0"}},
              {"*-*-19-9-0", "2014-1-1-18-0", {"2014-10-19-9-0>2014-10-19-18-0"}},
              {"*-*-1/6~31", "2014-1-1-18-0",
               {"2014-10-1>2014-10-1-18-0", "2014-10-7>2014-10-7-18-0", "2014-10-13>2014-10-13-18-0",
                "2014-10-19-1-0>2014-10-19-18-0", "2014-10-25>2014-10-25-18-0", "2014-10-31>2014-10-31-18-0",
                "2014-11-1>2014-11-1-18-0", "2014-11-7>2014-11-7-18-0"}},
              {"*-*-3#7", "", {"2014-10-19-1-0>2014-10-19-1-0"}},
          },
          october2014);
}

// The same expander and range, read again after the zone changed: the range's first day is 13:00 in
// São Paulo, which the list form's running date takes on.
TEST(TimeLeach, AZoneChangeBetweenRecords)
{
    TimeLeach leach;
    leach.areaStartDate = Date(2014, 8, 28);
    leach.areaEndDate = Date(2014, 10, 8);
    leach.setCurrentYear(2014);
    leach.setCurrentMonth(9);
    Value r = Value::object();
    r.set(QStringLiteral("s"), QStringLiteral("*-*-19"));
    const auto first = [&leach] {
        const auto& o = leach.noteList().constLast();
        return XmlObj::toDateString(o->startDate) + QLatin1Char('>') + XmlObj::toDateString(o->endDate);
    };
    leach.setData(r);
    EXPECT_EQ(first(), QStringLiteral("2014-10-19>2014-10-19"));
    const ScopedTimeZone zone("America/Sao_Paulo");
    leach.setData(r);
    EXPECT_EQ(first(), QStringLiteral("2014-10-19-1-0>2014-10-19-13-0"));
}

TEST(TimeLeach, ARecordWithoutPatternGivesNothing)
{
    TimeLeach leach;
    leach.areaStartDate = june2014().first;
    leach.areaEndDate = june2014().last;
    Value r = Value::object();
    r.set(QStringLiteral("s"), QStringLiteral("2014-6-15"));
    leach.setData(r);
    EXPECT_TRUE(leach.noteList().isEmpty());
    leach.setData(Value::object());
    EXPECT_TRUE(leach.noteList().isEmpty());
    EXPECT_TRUE(TimeLeach::pattern(QStringLiteral("1,2")));
    EXPECT_FALSE(TimeLeach::pattern(QStringLiteral("2014-3-9")));
}

} // namespace
