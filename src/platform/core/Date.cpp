#include "platform/core/Date.h"

#include "platform/core/Clock.h"

#include <array>
#include <cmath>
#include <ctime>
#include <limits>

namespace platform {

namespace {

constexpr double msPerSecond = 1000;
constexpr double msPerMinute = 60000;
constexpr double msPerHour = 3600000;
constexpr double msPerDay = 86400000;
constexpr double maxTime = 8.64e15;
const double nan = std::numeric_limits<double>::quiet_NaN();

// floor() of a finite quotient well inside the qint64 range, without the call into libm: it runs
// several times for every date component read or set.
qint64 floorToInt(double q)
{
    const qint64 whole = qint64(q);
    return double(whole) > q ? whole - 1 : whole;
}

double timeClip(double t)
{
    if (!std::isfinite(t) || std::abs(t) > maxTime)
        return nan;
    return std::trunc(t) + 0.0;
}

// Days since 1970-01-01 of a proleptic Gregorian date, month from 1.
qint64 daysFromCivil(qint64 year, qint64 month, qint64 day)
{
    year -= month <= 2;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct Civil
{
    qint64 year;
    int month; // from 1
    int day;
};

Civil civilFromDays(qint64 days)
{
    days += 719468;
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const qint64 dayOfEra = days - era * 146097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 mp = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

double makeDay(double year, double month, double date)
{
    if (!std::isfinite(year) || !std::isfinite(month) || !std::isfinite(date))
        return nan;
    const double m = std::trunc(month);
    const double ym = std::trunc(year) + std::floor(m / 12);
    // Far beyond the range of time values; keeps the integer arithmetic safe.
    if (std::abs(ym) > 400000)
        return nan;
    const double mn = m - std::floor(m / 12) * 12;
    return double(daysFromCivil(qint64(ym), qint64(mn) + 1, 1)) + std::trunc(date) - 1;
}

double makeTime(double hours, double minutes, double seconds, double ms)
{
    if (!std::isfinite(hours) || !std::isfinite(minutes) || !std::isfinite(seconds) || !std::isfinite(ms))
        return nan;
    return std::trunc(hours) * msPerHour + std::trunc(minutes) * msPerMinute +
           std::trunc(seconds) * msPerSecond + std::trunc(ms);
}

double makeDate(double day, double timeInDay)
{
    if (!std::isfinite(day) || !std::isfinite(timeInDay))
        return nan;
    return day * msPerDay + timeInDay;
}

// The local zone's offset from UTC at instant t, from the C library.
double libraryOffsetAt(double t)
{
    const std::time_t seconds = std::time_t(std::floor(t / msPerSecond));
    std::tm fields{};
    if (!localtime_r(&seconds, &fields))
        return 0;
    return double(fields.tm_gmtoff) * msPerSecond;
}

// The same through a small cache of quarter hours whose two ends have one offset (no zone changes its
// offset twice within a quarter of an hour, so the whole quarter has it). The C library's look-up is
// slow, and calendars ask for the same days over and over.
class OffsetCache
{
public:
    double at(double t)
    {
        if (!std::isfinite(t))
            return 0;
        const qint64 bucket = floorToInt(t / bucketMs);
        // Spread by a multiplicative hash: with a plain modulus the same time of day on days a month
        // apart shares a slot, and a calendar grid keeps evicting its own days.
        Entry& entry = m_entries[size_t((quint64(bucket) * 0x9E3779B97F4A7C15ull) >> (64 - cacheBits))];
        if (entry.bucket == bucket)
            return entry.offset;
        const double start = double(bucket) * bucketMs;
        const double offset = libraryOffsetAt(start);
        if (libraryOffsetAt(start + bucketMs - msPerSecond) != offset)
            return libraryOffsetAt(t);
        entry = {bucket, offset};
        return offset;
    }

    // A new zone empties the cache.
    void follow(quint64 generation)
    {
        if (generation == m_generation)
            return;
        m_generation = generation;
        m_entries.fill(Entry{});
    }

private:
    static constexpr double bucketMs = 15 * msPerMinute;
    static constexpr int cacheBits = 12;
    struct Entry
    {
        qint64 bucket = std::numeric_limits<qint64>::min();
        double offset = 0;
    };

    std::array<Entry, size_t(1) << cacheBits> m_entries;
    quint64 m_generation = 0;
};

// This thread's cache, for the zone of the given generation. A conversion asks it several times:
// the zone is checked once for all of them.
OffsetCache& offsets(quint64 generation = Date::zoneGeneration())
{
    thread_local OffsetCache cache;
    cache.follow(generation);
    return cache;
}

// The instant of a local time value. The offsets in force a day before and a day after tell whether
// a change lies near: a wall-clock time valid under both offsets is repeated and means its earlier
// instant; one valid under neither was skipped and reads with the offset before the change.
double utc(double local)
{
    if (!std::isfinite(local) || std::abs(local) > maxTime + 2 * msPerDay)
        return nan;
    OffsetCache& cache = offsets();
    const double before = cache.at(local - msPerDay);
    const double after = cache.at(local + msPerDay);
    const double underBefore = local - before;
    if (before == after)
        return underBefore;
    const double underAfter = local - after;
    const bool beforeFits = cache.at(underBefore) == before;
    const bool afterFits = cache.at(underAfter) == after;
    if (beforeFits && afterFits)
        return std::min(underBefore, underAfter);
    return afterFits ? underAfter : underBefore;
}

} // namespace

struct Date::Fields
{
    double year = 0;
    double month = 0;
    double date = 0;
    double weekday = 0;
    double hours = 0;
    double minutes = 0;
    double seconds = 0;
    double ms = 0;
    double day = 0; // days since the epoch
    double timeInDay = 0;
};

Date::Fields Date::fieldsOf(double local)
{
    Date::Fields f;
    f.day = double(floorToInt(local / msPerDay));
    f.timeInDay = local - f.day * msPerDay;
    const Civil civil = civilFromDays(qint64(f.day));
    f.year = double(civil.year);
    f.month = civil.month - 1;
    f.date = civil.day;
    f.weekday = double((qint64(f.day) % 7 + 11) % 7);
    // Time values are whole milliseconds, so integer division splits the day exactly (and faster than fmod).
    const qint64 ms = qint64(f.timeInDay);
    f.hours = double(ms / qint64(msPerHour));
    f.minutes = double(ms % qint64(msPerHour) / qint64(msPerMinute));
    f.seconds = double(ms % qint64(msPerMinute) / qint64(msPerSecond));
    f.ms = double(ms % qint64(msPerSecond));
    return f;
}

// A new zone shows in the C library's zone globals.
quint64 Date::zoneGeneration()
{
    struct Zone
    {
        long offset;
        int daylight;
        const char* standardName;
        const char* daylightName;
        bool operator==(const Zone&) const = default;
    };
    thread_local Zone zone{};
    thread_local quint64 generation = 0;
    const Zone now{timezone, daylight, tzname[0], tzname[1]};
    if (!(zone == now)) {
        zone = now;
        ++generation;
    }
    return generation;
}

Date::Date() : m_time(timeClip(Clock::wallNow())) {}

Date::Date(double time) : m_time(timeClip(time)) {}

Date::Date(double year, double month, double day, double hours, double minutes, double seconds, double ms)
{
    const double y = std::trunc(year);
    const double fullYear = std::isfinite(y) && y >= 0 && y <= 99 ? 1900 + y : year;
    m_time = fromLocal(fullYear, month, day, hours, minutes, seconds, ms).m_time;
}

int Date::daysInMonth(int year, int month)
{
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 1 && leap ? 29 : lengths[month];
}

Date Date::fromLocal(double year, double month, double day, double hours, double minutes, double seconds,
                     double ms)
{
    return Date(utc(makeDate(makeDay(year, month, day), makeTime(hours, minutes, seconds, ms))));
}

bool Date::isValid() const
{
    return !std::isnan(m_time);
}

const Date::Fields& Date::local() const
{
    static const Fields invalid;
    if (!isValid())
        return invalid;
    // Callers read several components of one date in a row: the last breakdown serves them all.
    struct Last
    {
        double time = nan;
        quint64 generation = 0;
        Fields fields;
    };
    thread_local Last last;
    const quint64 generation = zoneGeneration();
    if (last.time == m_time && last.generation == generation)
        return last.fields;
    last = {m_time, generation, fieldsOf(m_time + offsets(generation).at(m_time))};
    return last.fields;
}

int Date::fullYear() const
{
    return int(local().year);
}
int Date::month() const
{
    return int(local().month);
}
int Date::date() const
{
    return int(local().date);
}
int Date::day() const
{
    return int(local().weekday);
}
int Date::hours() const
{
    return int(local().hours);
}
int Date::minutes() const
{
    return int(local().minutes);
}
int Date::seconds() const
{
    return int(local().seconds);
}
int Date::milliseconds() const
{
    return int(local().ms);
}

double Date::setLocal(double day, double timeInDay)
{
    m_time = timeClip(utc(makeDate(day, timeInDay)));
    return m_time;
}

double Date::setFullYear(double year, std::optional<double> month, std::optional<double> date)
{
    // An invalid date counts as local time 0 here.
    const Fields f = isValid() ? local() : fieldsOf(0);
    return setLocal(makeDay(year, month.value_or(f.month), date.value_or(f.date)), f.timeInDay);
}

double Date::setMonth(double month, std::optional<double> date)
{
    if (!isValid())
        return m_time;
    const Fields f = local();
    return setLocal(makeDay(f.year, month, date.value_or(f.date)), f.timeInDay);
}

double Date::setDate(double date)
{
    if (!isValid())
        return m_time;
    const Fields f = local();
    return setLocal(makeDay(f.year, f.month, date), f.timeInDay);
}

double Date::setHours(double hours, std::optional<double> minutes, std::optional<double> seconds,
                      std::optional<double> ms)
{
    if (!isValid())
        return m_time;
    const Fields f = local();
    return setLocal(
        f.day, makeTime(hours, minutes.value_or(f.minutes), seconds.value_or(f.seconds), ms.value_or(f.ms)));
}

double Date::setMinutes(double minutes, std::optional<double> seconds, std::optional<double> ms)
{
    return setHours(local().hours, minutes, seconds, ms);
}

double Date::setSeconds(double seconds, std::optional<double> ms)
{
    const Fields f = local();
    return setHours(f.hours, f.minutes, seconds, ms);
}

double Date::setMilliseconds(double ms)
{
    const Fields f = local();
    return setHours(f.hours, f.minutes, f.seconds, ms);
}

double Date::setTime(double time)
{
    m_time = timeClip(time);
    return m_time;
}

QString Date::toString() const
{
    if (!isValid())
        return QStringLiteral("Invalid Date");
    static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const Fields f = local();
    const int offset = int(offsets().at(m_time) / msPerMinute);
    const auto two = [](double n) { return QStringLiteral("%1").arg(int(n), 2, 10, QLatin1Char('0')); };
    return QLatin1String(weekdays[int(f.weekday)]) + u' ' + QLatin1String(months[int(f.month)]) + u' ' +
           QString::number(int(f.date)) + u' ' + two(f.hours) + u':' + two(f.minutes) + u':' +
           two(f.seconds) + QStringLiteral(" GMT") + (offset < 0 ? u'-' : u'+') + two(std::abs(offset) / 60) +
           two(std::abs(offset) % 60) + u' ' + QString::number(qint64(f.year));
}

} // namespace platform
