/*
 * Works out what a Lunar object holds as soon as a date is set, so that the getters have only
 * names to look up. setDate turns year, month and day into a count of days since 1970-01-01 and
 * back into a calendar date, which carries any overflow. The same count gives the lunar date by a
 * search through kYearInfo, the weekday and the place in the cycle of 60. findLunarDate has to run
 * before findLunarFeast, which reads its results. The names are built once, at first use, and
 * handed out by reference.
 */
#include "_public/_utils/Lunar.h"

#include "_public/_utils/SolarTermTable.h"
#include "platform/core/Date.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <vector>

namespace pub {

using namespace Qt::StringLiterals;

// m_lunarFeast stores a position in this list, since Names keeps one rule per entry in the same
// order.
const QStringList Lunar::lFtv = {
    u"0101春节"_s,    u"0115 元宵节"_s, u"0505 端午节"_s, u"0707 七夕情人节"_s, u"0715 中元节"_s,
    u"0815 中秋节"_s, u"0909 重阳节"_s, u"1208 腊八节"_s, u"1224 小年"_s,       u"0100除夕"_s,
};

const QStringList Lunar::sFtv = {
    u"0101元旦"_s,        u"0214 情人节"_s,  u"05-2-7 母亲节"_s, u"06-03-07 父亲节"_s,
    u"0308 妇女节"_s,     u"0312 植树节"_s,  u"0315 消费者权益日"_s, u"0401 愚人节"_s,
    u"0501 劳动节"_s,     u"0504 青年节"_s,  u"0512 护士节"_s,   u"0601 儿童节"_s,
    u"0701 建党节"_s,     u"0801 建军节"_s,  u"0808 父亲节"_s,   u"0910 教师节"_s,
    u"1001国庆节"_s,      u"1006 老人节"_s,  u"1024 联合国日"_s, u"1225 圣诞节"_s,
};

namespace {

// Lunar years 1900 … 2100, one entry each: bits 15 … 4 are set for the months 1 … 12 that
// have 30 days, bits 3 … 0 name the leap month (0 and 15: none). The leap month has 30
// days when the next year's low bits are 15.
constexpr std::uint16_t kYearInfo[] = {
    19416, 19168, 42352, 21717, 53856, 55632, 21844, 22191, 39632, 21970, // 1900
    19168, 42422, 42192, 53840, 53845, 46415, 54944, 44450, 38320, 18807, // 1910
    18815, 42160, 46261, 27216, 27968, 43860, 11119, 38256, 21234, 18800, // 1920
    25958, 54432, 59984, 27285, 23263, 11104, 34531, 37615, 51415, 51551, // 1930
    54432, 55462, 46431, 22176, 42420, 9695,  37584, 53938, 43344, 46423, // 1940
    27808, 46416, 21333, 19887, 42416, 17779, 21183, 43432, 59728, 27296, // 1950
    44710, 43856, 19296, 43748, 42352, 21088, 62051, 55632, 23383, 22176, // 1960
    38608, 19925, 19152, 42192, 54484, 53840, 54616, 46400, 46752, 38310, // 1970
    38335, 18864, 43380, 42160, 45690, 27216, 27968, 44870, 43872, 38256, // 1980
    19189, 18800, 25776, 29859, 59984, 27480, 23232, 43872, 38613, 37600, // 1990
    51552, 55636, 54432, 55888, 30034, 22176, 43959, 9680,  37584, 51893, // 2000
    43344, 46240, 47780, 44368, 21977, 19360, 42416, 20854, 21183, 43312, // 2010
    31060, 27296, 44368, 23378, 19296, 42726, 42208, 53856, 60005, 54576, // 2020
    23200, 30371, 38608, 19195, 19152, 42192, 53430, 53855, 54560, 56645, // 2030
    46496, 22224, 21938, 18864, 42359, 42160, 43600, 45653, 27951, 44448, // 2040
    19299, 37759, 18936, 18800, 25776, 26790, 59999, 27424, 42692, 43759, // 2050
    37600, 53987, 51552, 54615, 54432, 55888, 23893, 22176, 42704, 21972, // 2060
    21200, 43448, 43344, 46240, 46758, 44368, 21920, 43940, 42416, 21168, // 2070
    45683, 26928, 29495, 27296, 44368, 19285, 19311, 42352, 21732, 53856, // 2080
    59752, 54560, 55968, 27302, 22239, 19168, 43476, 42192, 53584, 62034, // 2090
    54560,                                                                // 2100
};
constexpr int kFirstYear = 1900;
constexpr int kYearCount = int(std::size(kYearInfo));

constexpr int leapMonth(int i)
{
    const int leap = kYearInfo[i] & 0xf;
    return leap == 15 ? 0 : leap;
}

constexpr int leapDays(int i)
{
    if (leapMonth(i) == 0)
        return 0;
    // The last table year has no successor to look at, so the bound is checked first and a leap
    // month there would count 29 days.
    return i + 1 < kYearCount && (kYearInfo[i + 1] & 0xf) == 15 ? 30 : 29;
}

constexpr int monthDays(int i, int month)
{
    // Month 1 tests bit 15, month 12 bit 4. For 1900, 19416 is 0x4BD8: bit 15 is clear, so month 1
    // has 29 days; bit 14 is set, so month 2 has 30.
    return (kYearInfo[i] & (0x10000 >> month)) ? 30 : 29;
}

constexpr int yearDays(int i)
{
    int days = leapDays(i);
    for (int month = 1; month <= 12; ++month)
        days += monthDays(i, month);
    return days;
}

// Offset from 1900-01-31 of the first day of each lunar year; the last entry is the
// day after the table ends.
constexpr auto kYearStart = [] {
    std::array<int, kYearCount + 1> start{};
    // 1900 has seven months of 30 days, five of 29 and a leap month of 29, so start[1] is 384, the
    // offset of 1901-02-19.
    for (int i = 0; i < kYearCount; ++i)
        start[i + 1] = start[i] + yearDays(i);
    return start;
}();

// C++ division truncates towards zero; this one rounds down, so that dates before 1970 and
// negative months land in the right year: floorDiv(-1, 12) is -1 and floorMod(-1, 12) is 11.
constexpr int floorDiv(int a, int b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

constexpr int floorMod(int a, int b)
{
    return a - b * floorDiv(a, b);
}

// Days since 1970-01-01 of a proleptic Gregorian date, month 1 … 12.
constexpr int daysFromCivil(int y, int m, int d)
{
    // Years run from March here, so that the leap day is the last day of its year and one formula
    // gives the start of each month.
    y -= m <= 2;
    const int era = floorDiv(y, 400);
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year;
    int month; // 1 … 12
    int day;
};

constexpr Civil civilFromDays(int z)
{
    z += 719468;
    const int era = floorDiv(z, 146097);
    const int doe = z - era * 146097;
    // The corrections take the leap days out before the division by 365; without them the last
    // days of a long era would slip into the next year.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int month = mp < 10 ? mp + 3 : mp - 9;
    return {yoe + era * 400 + (month <= 2), month, doy - (153 * mp + 2) / 5 + 1};
}

constexpr int kLunarEpoch = daysFromCivil(1900, 1, 31);
// An edit to kYearInfo that changes the total number of days stops the build here.
static_assert(kYearStart.back() - 1 == daysFromCivil(2101, 1, 28) - kLunarEpoch,
              "the year table ends on 2101-01-28");

QString withoutLeadingBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    return text.mid(i);
}

struct LunarFeastRule {
    int month;
    int day; // 0: the day before the month's first day
    QString name;
};

struct SolarFeastRule {
    int month; // 1 … 12
    bool byWeekday;
    int day;
    int nth;
    int weekday; // Sunday 0
    QString name;
};

struct Names {
    QString months[12];
    QString days[30];
    QString terms[24];
    QString cycles[60];
    QString animals[12];
    QString hours[12];
    std::vector<LunarFeastRule> lunarFeasts;
    std::vector<SolarFeastRule> solarFeasts;

    // Runs once, from names(), and reads lFtv and sFtv then, so both lists have to be initialized
    // before the first date is set.
    Names()
    {
        const char16_t* digits = u"一二三四五六七八九十";
        const auto digit = [&](int n) { return QChar(digits[n - 1]); };
        for (int m = 1; m <= 12; ++m)
            months[m - 1] = m <= 10 ? QString(digit(m)) : QString(digit(10)) + digit(m - 10);

        for (int d = 1; d <= 30; ++d) {
            QString& name = days[d - 1];
            if (d == 1)
                name = u"初日"_s;
            else if (d <= 10)
                name = QString(u'初') + digit(d);
            else if (d < 20)
                name = QString(digit(10)) + digit(d - 10);
            else if (d == 20)
                name = QString(digit(2)) + digit(10);
            else if (d < 30)
                name = QString(u'廿') + digit(d - 20);
            else
                name = QString(digit(3)) + digit(10);
        }

        const QStringView termNames = u"小寒大寒立春雨水惊蛰春分清明谷雨立夏小满芒种夏至"
                                      u"小暑大暑立秋处暑白露秋分寒露霜降立冬小雪大雪冬至";
        for (int k = 0; k < 24; ++k)
            terms[k] = termNames.mid(2 * k, 2).toString();

        const QStringView gan = u"甲乙丙丁戊己庚辛壬癸";
        const QStringView zhi = u"子丑寅卯辰巳午未申酉戌亥";
        const QStringView animal = u"鼠牛虎兔龙蛇马羊猴鸡狗猪";
        // Stem and branch advance together, so the index alone gives the pair: 10 takes stem 0 and
        // branch 10, 甲戌.
        for (int k = 0; k < 60; ++k)
            cycles[k] = QString(gan[k % 10]) + zhi[k % 12];
        for (int k = 0; k < 12; ++k) {
            animals[k] = QString(animal[k]);
            hours[k] = QString(zhi[k]) + u'时';
        }

        for (const QString& entry : Lunar::lFtv)
            lunarFeasts.push_back({entry.left(2).toInt(), entry.mid(2, 2).toInt(), withoutLeadingBlanks(entry.mid(4))});

        for (const QString& entry : Lunar::sFtv) {
            SolarFeastRule rule{entry.left(2).toInt(), entry.contains(u'-'), 0, 0, 0, {}};
            // A "-" anywhere in the entry selects the weekday form: "05-2-7 母亲节" gives month 5,
            // nth 2 and weekday 7 % 7 = 0, Sunday.
            if (rule.byWeekday) {
                const qsizetype blank = entry.indexOf(u' ');
                const QStringList parts = entry.left(blank).split(u'-');
                rule.nth = parts.value(1).toInt();
                rule.weekday = parts.value(2).toInt() % 7;
                rule.name = entry.mid(blank + 1);
            } else {
                rule.day = entry.mid(2, 2).toInt();
                rule.name = withoutLeadingBlanks(entry.mid(4));
            }
            solarFeasts.push_back(std::move(rule));
        }
    }
};

const Names& names()
{
    static const Names instance;
    return instance;
}

const QString& none()
{
    static const QString empty;
    return empty;
}

} // namespace

Lunar::Lunar()
    : Lunar(platform::Date())
{
}

Lunar::Lunar(const platform::Date& date)
{
    setDate(date);
}

Lunar::Lunar(int year, int month0, int day, int hour)
{
    setDate(year, month0, day, hour);
}

void Lunar::setDate(const platform::Date& date)
{
    setDate(date.fullYear(), date.month(), date.date(), date.hours());
}

void Lunar::setDate(int year, int month0, int day, int hour)
{
    // Counting on from day 1 of the carried month gives any day number a meaning: month0 12 of
    // 2024 is January 2025, day 0 is the last day of the month before, and 30 February 2023
    // becomes 2 March.
    const int dayNumber = daysFromCivil(year + floorDiv(month0, 12), floorMod(month0, 12) + 1, 1) + day - 1;
    const Civil civil = civilFromDays(dayNumber);
    m_gYear = civil.year;
    m_gMonth = civil.month - 1;
    m_gDay = civil.day;

    findLunarDate(dayNumber - kLunarEpoch);
    m_lunarFeast = findLunarFeast();

    // The table answers 0 for a year it lacks, which no day of the month equals, so m_term stays
    // -1 there.
    m_term = -1;
    if (m_gDay == SolarTermTable::day(m_gYear, 2 * m_gMonth))
        m_term = 2 * m_gMonth;
    else if (m_gDay == SolarTermTable::day(m_gYear, 2 * m_gMonth + 1))
        m_term = 2 * m_gMonth + 1;

    findSolarFeast(floorMod(dayNumber + 4, 7)); // 1970-01-01 was a Thursday
    findStemBranches(dayNumber);
    // The first double hour spans midnight: 23 is reduced to 0 and shares index 0 with hour 0,
    // hours 1 and 2 give 1, and 21 and 22 give 11.
    m_hourBranch = (floorMod(hour, 23) + 1) / 2;
}

void Lunar::findLunarDate(int offset)
{
    m_year = m_month = m_day = m_nextMonth = 0;
    m_leap = false;
    if (offset < 0 || offset >= kYearStart.back())
        return;

    // upper_bound finds the first year that starts after offset, and the one before it holds the
    // day. Offset 384 gives index 1, as a year's first day belongs to that year.
    const int i = int(std::upper_bound(kYearStart.begin(), kYearStart.end(), offset) - kYearStart.begin()) - 1;
    const int leap = leapMonth(i);
    int rest = offset - kYearStart[i];
    int length = 0;
    for (int month = 1; month <= 12; ++month) {
        length = monthDays(i, month);
        if (rest < length) {
            m_month = month;
            break;
        }
        rest -= length;
        // A leap month follows the ordinary month of the same number, so it is tried before the
        // loop moves on.
        if (month == leap) {
            length = leapDays(i);
            if (rest < length) {
                m_month = month;
                m_leap = true;
                break;
            }
            rest -= length;
        }
    }
    m_year = kFirstYear + i;
    // length is still that of the month found. The last day of an ordinary month with a leap twin
    // opens the twin, so m_nextMonth stays 0. Offset 383 is day 30 of month 12 of 1900:
    // m_nextMonth becomes 12 % 12 + 1 = 1, and 除夕 matches however long month 12 is.
    m_day = rest + 1;
    if (m_day == length && (m_leap || m_month != leap))
        m_nextMonth = m_month % 12 + 1;
}

int Lunar::findLunarFeast() const
{
    if (m_year == 0)
        return -1;
    const auto& rules = names().lunarFeasts;
    int found = -1;
    for (int k = 0; k < int(rules.size()); ++k) {
        const LunarFeastRule& rule = rules[k];
        // Feasts with a day of their own skip the leap month, so that they are not kept twice in a
        // year.
        const bool match = rule.day == 0 ? m_nextMonth == rule.month
                                         : !m_leap && m_month == rule.month && m_day == rule.day;
        if (match)
            found = k;
    }
    return found;
}

void Lunar::findSolarFeast(int weekday)
{
    const QString* fixed = nullptr;
    const QString* byWeekday = nullptr;
    for (const SolarFeastRule& rule : names().solarFeasts) {
        if (rule.month != m_gMonth + 1)
            continue;
        if (rule.byWeekday) {
            // Days 1 … 7 hold the first of each weekday, 8 … 14 the second: a Sunday on the 12th
            // is number 11 / 7 + 1 = 2.
            if (rule.weekday == weekday && (m_gDay - 1) / 7 + 1 == rule.nth)
                byWeekday = &rule.name;
        } else if (rule.day == m_gDay) {
            fixed = &rule.name;
        }
    }
    if (!fixed && !byWeekday) {
        m_solarFeast = QString();
        return;
    }
    // The blank stays when one name is absent: a fixed feast alone ends in a blank, a weekday
    // feast alone begins with one.
    m_solarFeast = (fixed ? *fixed : QString()) + u' ' + (byWeekday ? *byWeekday : QString());
}

void Lunar::findStemBranches(int dayNumber)
{
    m_dayCycle = floorMod(dayNumber - daysFromCivil(1900, 1, 1) + 10, 60); // 1900-01-01 was 甲戌
    m_animal = floorMod(m_gYear - 4, 12);

    // The year and the month change on the terms 立春 and 2m, so both need the term table.
    const int springStarts = SolarTermTable::day(m_gYear, 2);
    // The day cycle and the animal are already set, as they need no table.
    if (springStarts == 0) {
        m_yearCycle = m_monthCycle = -1;
        return;
    }
    const bool beforeSpring = m_gMonth == 0 || (m_gMonth == 1 && m_gDay < springStarts);
    // March 2024 gives (124 + 36) mod 60 = 40, 甲辰; January 2024 still gets 39, 癸卯.
    m_yearCycle = floorMod(m_gYear - 1900 + (beforeSpring ? 35 : 36), 60);
    const bool termPassed = m_gDay + 1 >= SolarTermTable::day(m_gYear, 2 * m_gMonth);
    // Each year moves the cycle on by 12: March 2024 after its term gives 124 * 12 + 2 + 13 =
    // 1503, mod 60 = 3, 丁卯.
    m_monthCycle = floorMod((m_gYear - 1900) * 12 + m_gMonth + (termPassed ? 13 : 12), 60);
}

// Outside the table m_month is 0 and would index before the array, hence the check on the year. A
// leap month has the same name as the ordinary one; isLeap() tells them apart.
const QString& Lunar::monthStr() const
{
    return m_year ? names().months[m_month - 1] : none();
}

const QString& Lunar::dateStr() const
{
    return m_year ? names().days[m_day - 1] : none();
}

const QString& Lunar::jieQi() const
{
    return m_term >= 0 ? names().terms[m_term] : none();
}

const QString& Lunar::lunarFeast() const
{
    return m_lunarFeast >= 0 ? names().lunarFeasts[m_lunarFeast].name : none();
}

const QString& Lunar::nianZhu() const
{
    return m_yearCycle >= 0 ? names().cycles[m_yearCycle] : none();
}

const QString& Lunar::yueZhu() const
{
    return m_monthCycle >= 0 ? names().cycles[m_monthCycle] : none();
}

// Needs no check, because floorMod keeps the cycle in 0 … 59 for every date.
const QString& Lunar::riZhu() const
{
    return names().cycles[m_dayCycle];
}

const QString& Lunar::yearPro() const
{
    return names().animals[m_animal];
}

const QString& Lunar::shiceng() const
{
    return names().hours[m_hourBranch];
}

} // namespace pub
