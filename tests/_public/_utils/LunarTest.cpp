/*
 * Checks the Chinese calendar data of a Gregorian day: lunar date, festivals, solar terms,
 * stem-branch names, animal and double hour. Known dates are compared with tables, and long walks
 * over consecutive days check rules that must hold throughout. Two ranges matter: lunar dates run
 * from kFirst to kLast, while solar terms cover the Gregorian years 1900 to 2101. Outside a range
 * the affected values are zero or empty and the others still work. Dates are written as ISO text
 * and turned into Lunar objects by at().
 */
#include "_public/_utils/Lunar.h"

#include "platform/core/Clock.h"
#include "platform/core/Date.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

#include <set>
#include <string>

using pub::Lunar;

namespace {

QDate day(const char* iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

Lunar at(QDate d, int hour = 0)
{
    // QDate counts months from 1 and Lunar from 0, hence the - 1. Without it the tests would look
    // one month ahead.
    return Lunar(d.year(), d.month() - 1, d.day(), hour);
}

Lunar at(const char* iso, int hour = 0)
{
    return at(day(iso), hour);
}

// Readable failure messages: gtest prints std::string as text.
std::string str(const QString& s)
{
    return s.toStdString();
}

// Indexed by month - 1. A leap month has the name of the ordinary month before it, so twelve names
// are enough.
const char* const kMonthNames[12] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "十二"};
const char* const kDayNames[30] = {
    "初日", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
    "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十",
    "廿一", "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十",
};

// First and last day with a lunar date, both included: lunar 1900-1-1 and lunar 2100-12-29.
const QDate kFirst = QDate(1900, 1, 31);
const QDate kLast = QDate(2101, 1, 28);

// ---- lunar date ----

TEST(LunarDateTest, NewYearsAndTheirEves)
{
    const char* const newYears[] = {
        "1901-02-19", "1912-02-18", "1949-01-29", "1950-02-17", "1966-01-21", "1976-01-31", "1984-02-02",
        "1990-01-27", "2000-02-05", "2008-02-07", "2010-02-14", "2017-01-28", "2020-01-25", "2021-02-12",
        "2022-02-01", "2023-01-22", "2024-02-10", "2025-01-29", "2026-02-17", "2030-02-03", "2033-01-31",
        "2034-02-19", "2050-01-23", "2100-02-09",
    };
    for (const char* iso : newYears) {
        SCOPED_TRACE(iso);
        const QDate d = day(iso);
        const Lunar ny = at(d);
        EXPECT_EQ(ny.year(), d.year());
        EXPECT_EQ(ny.month(), 1);
        EXPECT_EQ(ny.date(), 1);
        EXPECT_FALSE(ny.isLeap());
        EXPECT_EQ(str(ny.dateStr()), "初日");
        EXPECT_EQ(str(ny.lunarFeast()), "春节");

        // The day before the new year still belongs to the old lunar year, so 2024-02-09 is in
        // lunar 2023.
        const Lunar eve = at(d.addDays(-1));
        EXPECT_EQ(eve.year(), d.year() - 1);
        EXPECT_EQ(eve.month(), 12);
        EXPECT_FALSE(eve.isLeap());
        EXPECT_TRUE(eve.date() == 29 || eve.date() == 30) << eve.date();
        EXPECT_EQ(str(eve.lunarFeast()), "除夕");
    }
}

TEST(LunarDateTest, LeapMonthsFollowTheirOrdinaryMonth)
{
    // Each row gives the lunar year, the repeated month, the first day of the leap month and its
    // length. For 2020 the leap fourth month starts on 05-23 and has 29 days: its last day is
    // 05-23 plus 28, 06-20, and month 5 starts on 06-21.
    const struct {
        int year;
        int month;
        const char* leapStarts;
        int leapDays;
    } cases[] = {
        {2006, 7, "2006-08-24", 29}, {2009, 5, "2009-06-23", 29}, {2014, 9, "2014-10-24", 29},
        {2017, 6, "2017-07-23", 30}, {2020, 4, "2020-05-23", 29}, {2023, 2, "2023-03-22", 29},
        {2025, 6, "2025-07-25", 29}, {2033, 11, "2033-12-22", 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leapStarts);
        const QDate first = day(c.leapStarts);

        const Lunar before = at(first.addDays(-1));
        EXPECT_EQ(before.month(), c.month);
        EXPECT_FALSE(before.isLeap());

        const Lunar leapFirst = at(first);
        EXPECT_EQ(leapFirst.year(), c.year);
        EXPECT_EQ(leapFirst.month(), c.month);
        EXPECT_EQ(leapFirst.date(), 1);
        EXPECT_TRUE(leapFirst.isLeap());
        EXPECT_EQ(str(leapFirst.monthStr()), kMonthNames[c.month - 1]);

        const Lunar leapLast = at(first.addDays(c.leapDays - 1));
        EXPECT_TRUE(leapLast.isLeap());
        EXPECT_EQ(leapLast.date(), c.leapDays);

        const Lunar after = at(first.addDays(c.leapDays));
        EXPECT_EQ(after.month(), c.month + 1);
        EXPECT_EQ(after.date(), 1);
        EXPECT_FALSE(after.isLeap());
    }
}

// Walks every day of the table: each day follows from the one before, months have 29 or
// 30 days, a year has at most one leap month, 除夕 is exactly the day before 春节.
TEST(LunarDateTest, EveryDayFollowsFromThePrevious)
{
    Lunar prev = at(kFirst);
    std::set<int> leapYears;
    // Days counted so far in the current lunar month. It starts at 1 because kFirst is itself the
    // first of a month.
    int monthLength = 1;
    for (QDate d = kFirst.addDays(1); d <= kLast; d = d.addDays(1)) {
        const Lunar cur = at(d);
        // Stops the test at the first day without a lunar date; the comparisons below need valid
        // values on both sides.
        ASSERT_TRUE(cur.inRange()) << str(d.toString(Qt::ISODate));
        const bool eve = cur.month() == 1 && cur.date() == 1 && !cur.isLeap();
        // Compared in both directions: the eve's name must be there on the day before a new year
        // and on no other day.
        EXPECT_EQ(prev.lunarFeast() == u"除夕", eve) << str(d.toString(Qt::ISODate));
        if (cur.date() == prev.date() + 1) {
            EXPECT_EQ(cur.month(), prev.month());
            EXPECT_EQ(cur.isLeap(), prev.isLeap());
            EXPECT_EQ(cur.year(), prev.year());
            ++monthLength;
        } else {
            ASSERT_EQ(cur.date(), 1) << str(d.toString(Qt::ISODate));
            // A new month has begun, so the counter now holds the full length of the one just
            // finished.
            EXPECT_TRUE(monthLength == 29 || monthLength == 30) << str(d.toString(Qt::ISODate));
            monthLength = 1;
            // Asked first, because a leap month repeats the number of the month before it and
            // would fail the step of + 1 below. After a leap month the ordinary step holds again,
            // from leap 4 to 5.
            if (cur.isLeap()) {
                EXPECT_EQ(cur.month(), prev.month());
                EXPECT_FALSE(prev.isLeap());
                // insert() reports false when the year is already in the set, which would mean a
                // second leap month.
                EXPECT_TRUE(leapYears.insert(cur.year()).second) << cur.year();
            } else if (prev.month() == 12) {
                EXPECT_EQ(cur.month(), 1);
                EXPECT_EQ(cur.year(), prev.year() + 1);
            } else {
                EXPECT_EQ(cur.month(), prev.month() + 1);
                EXPECT_EQ(cur.year(), prev.year());
            }
        }
        prev = cur;
    }
    // The loop judges a day when the next one arrives, so the last day of the table is checked
    // here.
    EXPECT_EQ(prev.year(), 2100);
    EXPECT_EQ(str(prev.lunarFeast()), "除夕");
}

TEST(LunarDateTest, TableBounds)
{
    const Lunar first = at(kFirst);
    EXPECT_TRUE(first.inRange());
    EXPECT_EQ(first.year(), 1900);
    EXPECT_EQ(first.month(), 1);
    EXPECT_EQ(first.date(), 1);
    EXPECT_EQ(str(first.lunarFeast()), "春节");

    const Lunar last = at(kLast);
    EXPECT_TRUE(last.inRange());
    EXPECT_EQ(last.year(), 2100);
    EXPECT_EQ(last.month(), 12);
    EXPECT_EQ(last.date(), 29);
    EXPECT_EQ(str(last.dateStr()), "廿九");
    EXPECT_EQ(str(last.lunarFeast()), "除夕");

    // The first two dates are the direct neighbours of the table's ends, the others lie far
    // outside on either side.
    for (const char* iso : {"1900-01-30", "2101-01-29", "1800-05-05", "2300-12-31"}) {
        SCOPED_TRACE(iso);
        const Lunar outside = at(iso);
        EXPECT_FALSE(outside.inRange());
        EXPECT_EQ(outside.year(), 0);
        EXPECT_EQ(outside.month(), 0);
        EXPECT_EQ(outside.date(), 0);
        EXPECT_FALSE(outside.isLeap());
        EXPECT_TRUE(outside.monthStr().isEmpty());
        EXPECT_TRUE(outside.dateStr().isEmpty());
        EXPECT_TRUE(outside.lunarFeast().isEmpty());
    }

    // The Gregorian parts still show outside the lunar table.
    EXPECT_EQ(str(at("1900-01-01").solarFeast()), "元旦 ");
    EXPECT_EQ(str(at("2101-10-01").solarFeast()), "国庆节 ");
    // Solar terms cover whole Gregorian years, so the days of January 1900 before kFirst and of
    // January 2101 after it have them.
    EXPECT_EQ(str(at("1900-01-06").jieQi()), "小寒");
    EXPECT_EQ(str(at("2101-01-20").jieQi()), "大寒");
}

// A day cell keeps one object: nothing of the previous date may survive a new one.
class ReusedLunarTest : public ::testing::Test {
protected:
    void set(const char* iso)
    {
        const QDate d = day(iso);
        lunar.setDate(d.year(), d.month() - 1, d.day());
    }
    // Month 1 is February, so the object starts on 2024-02-10, a day that has a lunar festival.
    Lunar lunar{2024, 1, 10};
};

TEST_F(ReusedLunarTest, ANewDateClearsWhatItLacks)
{
    set("2024-05-12"); // lunar 4-5, two solar festivals
    set("2024-05-13");
    EXPECT_TRUE(lunar.solarFeast().isEmpty());

    set("2024-02-10"); // 春节
    set("2024-02-04"); // 立春, in lunar 2023
    EXPECT_TRUE(lunar.lunarFeast().isEmpty());
    EXPECT_EQ(str(lunar.jieQi()), "立春");
    // The Gregorian year is 2024, but the lunar new year comes six days later.
    EXPECT_EQ(lunar.year(), 2023);

    set("2025-01-28"); // 除夕 of a 29-day month
    set("2101-01-29");
    // One day past kLast: the lunar fields must be cleared and not keep those of the eve set
    // before.
    EXPECT_FALSE(lunar.inRange());
    EXPECT_TRUE(lunar.lunarFeast().isEmpty());
    EXPECT_TRUE(lunar.dateStr().isEmpty());
    EXPECT_FALSE(lunar.isLeap());

    set("2023-03-22"); // leap 2-1
    set("1900-01-30");
    // The leap flag was set by the date before; a date outside the table has to reset it as well.
    EXPECT_FALSE(lunar.isLeap());
    EXPECT_TRUE(lunar.jieQi().isEmpty());

    set("2023-03-22");
    EXPECT_TRUE(lunar.isLeap());
    EXPECT_EQ(lunar.month(), 2);
    set("2023-04-20");
    // The leap second month starts on 03-22 and has 29 days, up to 04-19, so this is the first of
    // the third month.
    EXPECT_FALSE(lunar.isLeap());
    EXPECT_EQ(lunar.month(), 3);
    EXPECT_EQ(lunar.date(), 1);
}

TEST(LunarDateTest, DaysAndMonthsPastTheirEndCarryOver)
{
    // Months count from 0 and may run over in both directions. Day 41 of January is 31 + 10,
    // February 10; month 13 of 2023 is February 2024; day 0 of March is the last of February, the
    // 29th; month -1 is the December before; day -18 of May is 18 days before April 30, April 12.
    const struct {
        int year, month0, day;
        const char* same;
    } cases[] = {
        {2024, 0, 41, "2024-02-10"}, {2023, 13, 10, "2024-02-10"}, {2024, 2, 0, "2024-02-29"},
        {2024, -1, 31, "2023-12-31"}, {2024, 4, -18, "2024-04-12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.same);
        const Lunar carried(c.year, c.month0, c.day);
        const Lunar plain = at(c.same);
        EXPECT_EQ(carried.year(), plain.year());
        EXPECT_EQ(carried.month(), plain.month());
        EXPECT_EQ(carried.date(), plain.date());
        EXPECT_EQ(carried.solarFeast(), plain.solarFeast());
        EXPECT_EQ(carried.riZhu(), plain.riZhu());
    }
}

// The runtime's Date gives its local day (the tests run in Asia/Shanghai) and hour.
class LunarFromDateTest : public ::testing::Test {
protected:
    // The clock is shared by the whole process, so TearDown() puts the real one back for the tests
    // that follow.
    void SetUp() override { platform::Clock::useVirtual(); }
    void TearDown() override { platform::Clock::useReal(); }

    // 2024-02-09 16:30 UTC: already 00:30 on 春节 in Beijing.
    const double newYearNight = double(QDateTime(QDate(2024, 2, 9), QTime(16, 30), Qt::UTC).toMSecsSinceEpoch());
};

TEST_F(LunarFromDateTest, LocalDayAndHour)
{
    // The braces matter: with parentheses this would declare a function that takes a Date named
    // newYearNight.
    const Lunar fromDate{platform::Date(newYearNight)};
    EXPECT_EQ(str(fromDate.lunarFeast()), "春节");
    EXPECT_EQ(str(fromDate.shiceng()), "子时");

    // A Lunar made without arguments takes its day from the clock, so the clock has to be set
    // first.
    platform::Clock::setWallTime(newYearNight);
    const Lunar now;
    EXPECT_EQ(str(now.lunarFeast()), "春节");

    Lunar reused;
    // Date counts months from 0 too: this is May 12 at 13:00, the first hour of 未时.
    reused.setDate(platform::Date(2024, 4, 12, 13));
    EXPECT_EQ(str(reused.solarFeast()), "护士节 母亲节");
    EXPECT_EQ(str(reused.shiceng()), "未时");
}

// ---- names ----

// Lunar 2023 has a leap second month and months of both lengths.
TEST(LunarNamesTest, EveryDayAndMonthOfAYearIsNamed)
{
    std::set<std::string> daysSeen, monthsSeen;
    // The whole lunar year, from its new year to its eve: 384 days, as the leap month is included.
    for (QDate d = day("2023-01-22"); d <= day("2024-02-09"); d = d.addDays(1)) {
        const Lunar l = at(d);
        ASSERT_EQ(l.year(), 2023);
        EXPECT_EQ(str(l.dateStr()), kDayNames[l.date() - 1]);
        EXPECT_EQ(str(l.monthStr()), kMonthNames[l.month() - 1]);
        daysSeen.insert(str(l.dateStr()));
        monthsSeen.insert(str(l.monthStr()));
    }
    EXPECT_EQ(daysSeen.size(), 30u);
    // Thirteen months are walked but twelve names are seen, since the leap second month is called
    // 二 as well.
    EXPECT_EQ(monthsSeen.size(), 12u);
}

// ---- festivals ----

TEST(LunarFeastTest, FestivalsOnTheirLunarDays)
{
    // The leap month days follow from their starts: leap 9-1 in 2014 is 10-24, so 11-01 is leap
    // 9-9 and has no 重阳节, which fell on 10-02. In the same way 2009-06-27 is leap 5-5, and
    // 2006-08-30 and 09-07 are leap 7-7 and 7-15.
    const struct {
        const char* date;
        const char* feast;
    } cases[] = {
        {"2024-02-10", "春节"},     {"2024-02-24", "元宵节"}, {"2024-06-10", "端午节"},
        {"2024-08-10", "七夕情人节"}, {"2024-08-18", "中元节"}, {"2024-09-17", "中秋节"},
        {"2024-10-11", "重阳节"},   {"2014-10-02", "重阳节"}, {"2025-01-07", "腊八节"},
        {"2025-01-23", "小年"},     {"2024-02-11", ""},       {"2024-09-16", ""},
        // The same days of a leap month have none.
        {"2014-11-01", ""}, {"2009-06-27", ""}, {"2006-08-30", ""}, {"2006-09-07", ""},
        // 除夕 is the last day of the twelfth month, of 30 or of 29 days.
        {"2024-02-09", "除夕"}, {"2024-02-08", ""}, {"2025-01-28", "除夕"}, {"2025-01-27", ""},
        // ... never the last day of another month, even one followed by a leap month.
        {"2033-12-21", ""}, {"2034-01-19", ""}, {"2024-12-30", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(at(c.date).lunarFeast()), c.feast) << c.date;
}

TEST(SolarFeastTest, FixedAndWeekdayFestivalsKeepTheirBlanks)
{
    // The text is the fixed festival, a blank and the weekday festival. A fixed one alone ends in
    // a blank, a weekday one alone begins with it, and a day with neither is empty without a
    // blank. In May 2024 the Sundays are 5, 12, 19 and 26, so the 12th is the second and the 5th
    // and 19th have nothing.
    const struct {
        const char* date;
        const char* feast;
    } cases[] = {
        {"2024-01-01", "元旦 "},   {"2024-02-14", "情人节 "}, {"2024-03-15", "消费者权益日 "},
        {"2024-08-08", "父亲节 "}, {"2024-10-01", "国庆节 "}, {"2024-12-25", "圣诞节 "},
        {"2024-05-13", ""},        {"2024-12-24", ""},
        // Second Sunday of May, third Sunday of June; May 12 as that Sunday holds both.
        {"2024-05-12", "护士节 母亲节"}, {"2025-05-11", " 母亲节"}, {"2023-05-14", " 母亲节"},
        {"2025-05-12", "护士节 "},       {"2024-05-05", ""},        {"2024-05-19", ""},
        {"2024-06-16", " 父亲节"},       {"2025-06-15", " 父亲节"}, {"2026-06-21", " 父亲节"},
        {"2024-06-09", ""},              {"2024-06-23", ""},
        // A weekday rule never matches in another month.
        {"2024-07-14", ""},              {"2024-04-14", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(at(c.date).solarFeast()), c.feast) << c.date;
}

// ---- solar terms ----

TEST(SolarTermTest, TermsFallOnTheirBeijingDay)
{
    // Close to midnight a small error in the computed instant moves the term to another day: 00:01
    // on 2008-05-21 would become the 20th if it came out two minutes early.
    const struct {
        const char* date;
        const char* term;
    } cases[] = {
        // Days a closed formula with a mean year gets wrong.
        {"2023-06-21", "夏至"}, {"2024-08-22", "处暑"}, {"2026-06-05", "芒种"}, {"2017-12-22", "冬至"},
        // Within an hour of Beijing midnight (the instant in parentheses).
        {"1906-06-06", "芒种"}, // 23:49
        {"1931-06-07", "芒种"}, // 00:41
        {"1951-02-04", "立春"}, // 23:13
        {"1976-02-05", "立春"}, // 00:39
        {"2008-05-21", "小满"}, // 00:01
        {"2013-02-04", "立春"}, // 00:13
        {"2014-03-06", "惊蛰"}, // 00:02
        {"2016-07-07", "小暑"}, // 00:03
        {"2019-06-21", "夏至"}, // 23:54
        {"2021-12-21", "冬至"}, // 23:59
        {"2022-02-19", "雨水"}, // 00:42
        {"2039-08-07", "立秋"}, // 23:17
        {"2059-06-05", "芒种"}, // 23:11
        {"2092-02-19", "雨水"}, // 00:05
        {"2099-09-23", "秋分"}, // 00:10
        // Ordinary days.
        {"1901-01-06", "小寒"}, {"1930-04-05", "清明"}, {"1945-08-08", "立秋"}, {"1965-09-23", "秋分"},
        {"1999-11-08", "立冬"}, {"2000-03-20", "春分"}, {"2013-07-07", "小暑"}, {"2024-01-06", "小寒"},
        {"2024-02-04", "立春"}, {"2024-03-20", "春分"}, {"2024-12-21", "冬至"}, {"2050-06-21", "夏至"},
        {"2068-02-19", "雨水"}, {"2077-05-05", "立夏"}, {"2100-12-07", "大雪"}, {"2101-12-22", "冬至"},
    };
    for (const auto& c : cases) {
        const QDate d = day(c.date);
        EXPECT_EQ(str(at(d).jieQi()), c.term) << c.date;
        // The neighbours must be empty, so that a term sits on exactly one day and is not repeated
        // on the next.
        EXPECT_TRUE(at(d.addDays(-1)).jieQi().isEmpty()) << c.date;
        EXPECT_TRUE(at(d.addDays(1)).jieQi().isEmpty()) << c.date;
    }
}

TEST(SolarTermTest, EveryMonthOfTheTableHasItsTwoTerms)
{
    const char* const names[24] = {"小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨",
                                   "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋", "处暑",
                                   "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};
    // One object serves all the days, so a term left over from the day before would also show up
    // as an extra entry.
    Lunar lunar(1900, 0, 1);
    for (int year = 1900; year <= 2101; ++year) {
        for (int month = 1; month <= 12; ++month) {
            std::vector<std::pair<int, std::string>> terms;
            const int days = QDate(year, month, 1).daysInMonth();
            for (int d = 1; d <= days; ++d) {
                lunar.setDate(year, month - 1, d);
                if (!lunar.jieQi().isEmpty())
                    terms.emplace_back(d, str(lunar.jieQi()));
            }
            ASSERT_EQ(terms.size(), 2u) << year << "-" << month;
            // The names are listed from January on, two for each month: month 2 reads index 2 and
            // 3, 立春 and 雨水.
            EXPECT_EQ(terms[0].second, names[2 * month - 2]) << year << "-" << month;
            EXPECT_EQ(terms[1].second, names[2 * month - 1]) << year << "-" << month;
            // The terms are roughly half a month apart; the bounds catch one that is days off but
            // still in its month.
            EXPECT_GE(terms[1].first - terms[0].first, 13) << year << "-" << month;
            EXPECT_LE(terms[1].first - terms[0].first, 17) << year << "-" << month;
        }
    }
    for (const char* iso : {"1899-12-22", "2102-01-05", "2102-02-04"})
        EXPECT_TRUE(at(iso).jieQi().isEmpty()) << iso;
    // Goes through the whole of January 2102, so that no day just past the last covered year picks
    // up a term.
    for (int d = 1; d <= 31; ++d) {
        lunar.setDate(2102, 0, d);
        EXPECT_TRUE(lunar.jieQi().isEmpty()) << d;
    }
}

// ---- stem-branch names, animal, double hour ----

TEST(StemBranchTest, YearMonthAndDayPillars)
{
    // The year name changes at 立春 but the animal follows the Gregorian year: 2024-01-20 is still
    // 癸卯 and already 龙. The month name changes at a solar term, not on the first: 甲子 on
    // 2024-01-01, 乙丑 on 01-20. The day name runs in a cycle of 60 without regard to the tables: 40
    // days after 甲子 on 2024-01-01 comes 甲辰 on 02-10, and 1899 and 2102 have day names too.
    const struct {
        const char* date;
        const char* year;
        const char* month; // nullptr: not checked
        const char* day;
        const char* animal;
    } cases[] = {
        {"1900-01-01", "己亥", "丙子", "甲戌", "鼠"}, {"1949-10-01", "己丑", "癸酉", "甲子", "牛"},
        {"2000-01-07", "己卯", "丁丑", "甲子", "龙"}, {"2024-02-10", "甲辰", "丙寅", "甲辰", "龙"},
        {"2024-01-20", "癸卯", "乙丑", "癸未", "龙"}, {"2024-01-01", "癸卯", "甲子", "甲子", "龙"},
        // The year turns on the true day of 立春 (2013: Feb 4, 00:13).
        {"2013-02-03", "壬辰", nullptr, "庚子", "蛇"}, {"2013-02-04", "癸巳", "甲寅", "辛丑", "蛇"},
        {"2024-02-04", "甲辰", "丙寅", "戊戌", "龙"},
        // No term table for the year: no year or month pillar.
        {"1899-06-01", "", "", "庚子", "猪"}, {"2102-06-01", "", "", "甲申", "狗"},
    };
    for (const auto& c : cases) {
        const Lunar l = at(c.date);
        EXPECT_EQ(str(l.nianZhu()), c.year) << c.date;
        if (c.month) {
            EXPECT_EQ(str(l.yueZhu()), c.month) << c.date;
        }
        EXPECT_EQ(str(l.riZhu()), c.day) << c.date;
        EXPECT_EQ(str(l.yearPro()), c.animal) << c.date;
    }
}

TEST(StemBranchTest, DoubleHours)
{
    // A double hour starts at an odd hour, and the first one spans midnight, so 23 and 0 share 子时.
    // The position in the cycle is (hour + 1) / 2 in whole numbers, modulo 12: 13 gives 7, 未时, and
    // 23 gives 12, which is 0 again.
    const struct {
        int hour;
        const char* name;
    } cases[] = {
        {0, "子时"}, {1, "丑时"}, {2, "丑时"}, {3, "寅时"}, {11, "午时"},
        {12, "午时"}, {13, "未时"}, {21, "亥时"}, {22, "亥时"}, {23, "子时"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(at("2024-02-10", c.hour).shiceng()), c.name) << c.hour;
}

} // namespace
