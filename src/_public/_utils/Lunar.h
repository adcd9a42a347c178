#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class Date;
}

namespace pub {

// The Chinese lunar date of a Gregorian date, with its solar term, festivals and
// stem-branch names. A plain value: a day cell keeps one and sets it to each new date;
// setDate allocates only on the days that have a solar festival.
//
// The lunar part covers 1900-01-31 … 2101-01-28; outside it year(), month() and date()
// are 0, inRange() is false and monthStr(), dateStr() and lunarFeast() are empty.
// Solar festivals always apply; solar terms, nianZhu() and yueZhu() need the year in the
// term table (1900 … 2101) and are empty beyond it.
class Lunar {
public:
    // Today, by the runtime's clock.
    Lunar();
    explicit Lunar(const platform::Date& date);
    Lunar(int year, int month0, int day, int hour = 0);

    // month0 counts from 0 like the runtime's Date; a day or month past its end carries
    // over. hour (0 … 23) gives only the double hour.
    void setDate(int year, int month0, int day, int hour = 0);
    // The date's local calendar day and hour.
    void setDate(const platform::Date& date);

    bool inRange() const { return m_year != 0; }
    int year() const { return m_year; }
    int month() const { return m_month; }
    int date() const { return m_day; }
    bool isLeap() const { return m_leap; }

    const QString& monthStr() const;
    const QString& dateStr() const;
    const QString& jieQi() const;
    const QString& lunarFeast() const;
    const QString& solarFeast() const { return m_solarFeast; }

    const QString& nianZhu() const;
    const QString& yueZhu() const;
    const QString& riZhu() const;
    const QString& yearPro() const;
    const QString& shiceng() const;

    // Lunar festivals as MMDD + name (day 00: the day before the month's first day) and
    // solar festivals as MMDD + name or "MM-N-W name" (the N-th weekday W, 7 = Sunday).
    static const QStringList lFtv;
    static const QStringList sFtv;

private:
    void findLunarDate(int dayNumber);
    int findLunarFeast() const;
    void findSolarFeast(int weekday);
    void findStemBranches(int dayNumber);

    // Gregorian date as set, after carry-over.
    int m_gYear = 0;
    int m_gMonth = 0; // 0 … 11
    int m_gDay = 0;

    int m_year = 0; // 0 outside the table
    int m_month = 0;
    int m_day = 0;
    bool m_leap = false;
    int m_nextMonth = 0; // ordinary month opened by the next day, 0 when the next day opens none

    int m_term = -1;       // index of the date's solar term, -1 for none
    int m_lunarFeast = -1; // index into lFtv, -1 for none
    QString m_solarFeast;

    int m_yearCycle = -1; // -1 where the term table has no such year
    int m_monthCycle = -1;
    int m_dayCycle = 0;
    int m_animal = 0;
    int m_hourBranch = 0;
};

} // namespace pub
