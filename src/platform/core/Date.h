#pragma once

#include <QString>

#include <compare>
#include <optional>

namespace platform {

// The runtime's Date in local time (the process TZ, read again after tzset()). It holds a time value in
// ms since the epoch, NaN for an invalid date. Components and setters follow the ECMAScript local-time
// rules: months from 0, Sunday is day 0, out-of-range values carry over, a wall-clock time skipped by a
// daylight-saving change reads with the offset before it, and a repeated one means its first occurrence.
// So setDate(date() + n) moves whole days and keeps the wall-clock time.
class Date
{
public:
    // Now, from Clock::wallNow().
    Date();
    explicit Date(double time);
    // Local time; a year from 0 to 99 means 1900 to 1999, as in the runtime's constructor.
    Date(double year, double month, double day = 1, double hours = 0, double minutes = 0, double seconds = 0,
         double ms = 0);
    // The same with the year as given, as the setters take it: moving a date to another day and time
    // this way costs one conversion, where a setter first breaks the date down.
    static Date fromLocal(double year, double month, double day, double hours, double minutes, double seconds,
                          double ms);

    // The Gregorian month's length, month from 0; by arithmetic, as no local time is involved.
    static int daysInMonth(int year, int month);

    // Grows whenever tzset() has brought a new zone: what was worked out from local times holds while it
    // stays the same.
    static quint64 zoneGeneration();

    double time() const { return m_time; }
    bool isValid() const;

    // Local components; 0 for an invalid date.
    int fullYear() const;
    int month() const;
    int date() const;
    int day() const;
    int hours() const;
    int minutes() const;
    int seconds() const;
    int milliseconds() const;

    // Each returns the new time value. Only setFullYear and setTime make an invalid date valid again.
    double setFullYear(double year, std::optional<double> month = {}, std::optional<double> date = {});
    double setMonth(double month, std::optional<double> date = {});
    double setDate(double date);
    double setHours(double hours, std::optional<double> minutes = {}, std::optional<double> seconds = {},
                    std::optional<double> ms = {});
    double setMinutes(double minutes, std::optional<double> seconds = {}, std::optional<double> ms = {});
    double setSeconds(double seconds, std::optional<double> ms = {});
    double setMilliseconds(double ms);
    double setTime(double time);

    // "Wed Dec 26 09:31:04 GMT+0800 2026", or "Invalid Date".
    QString toString() const;

    // On the time value: an invalid date compares false with everything.
    std::partial_ordering operator<=>(const Date& other) const { return m_time <=> other.m_time; }
    bool operator==(const Date& other) const { return m_time == other.m_time; }

private:
    struct Fields;
    // The components of a local time value.
    static Fields fieldsOf(double local);
    // This thread's last breakdown, held until the next one: a component read copies no more than itself.
    const Fields& local() const;
    double setLocal(double day, double timeInDay);

    double m_time;
};

} // namespace platform
