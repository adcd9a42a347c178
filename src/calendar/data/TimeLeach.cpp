#include "calendar/data/TimeLeach.h"

#include "calendar/data/XmlObj.h"
#include "calendar/data/XmlParam.h"

#include <cmath>

namespace calendar {

using platform::Date;
using platform::Value;

namespace {

bool isNumber(QStringView text)
{
    return !std::isnan(Value::stringToNumber(text));
}

quint32 asUnsigned(QStringView text)
{
    return Value(Value::stringToNumber(text)).toUint32();
}

// The parts between separators, as QString::split gives them, but as views into the text: patterns are
// taken apart for every record expanded, and copies of each part cost more than the rest of the work.
QList<QStringView> pieces(QStringView text, QChar separator)
{
    QList<QStringView> out;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, from)) {
        out.append(text.mid(from, at - from));
        from = at + 1;
    }
    out.append(text.mid(from));
    return out;
}

// The Gregorian month's length, month from 0; by arithmetic, as no local time is involved.
int daysInMonth(int year, int month)
{
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 1 && leap ? 29 : lengths[month];
}

Date withTime(const Date& day, double hour, double minute)
{
    Date d = day;
    d.setHours(hour, minute);
    return d;
}

} // namespace

bool TimeLeach::pattern(const QString& text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '?': case '*': case '~': case ',': case '/': case '#':
            return true;
        default:
            break;
        }
    }
    return false;
}

TimeLeach::TimeLeach()
{
    _anchor.setDate(1);
}

void TimeLeach::setData(const Value& record)
{
    _data = record;
    _noteList.clear();
    _lowMonth = -1;
    _highMonth = -1;
    _weeksDone = false;
    const Value& start = record.get(XmlParam::START);
    _pattern = start.isNullish() ? QString() : start.toString();
    if (!pattern(_pattern))
        return;
    _fields = _pattern.split(QLatin1Char('-'));
    // Without a day field the pattern names no day.
    if (_fields.size() < 3)
        return;

    // What every occurrence shares, read once here rather than at each occurrence.
    _yearNumber = Value::stringToNumber(_fields.at(0));
    _monthNumber = Value::stringToNumber(_fields.at(1));
    const Value& end = record.get(XmlParam::END);
    const QString endText = end.isNullish() ? QString() : end.toString();
    const QList<QStringView> endFields = pieces(endText, QLatin1Char('-'));
    _endTime.reset();
    if (endFields.size() > 3)
        _endTime = Time{Value::stringToNumber(endFields.at(3)),
                        endFields.size() > 4 ? Value::stringToNumber(endFields.at(4)) : 0};
    _prototype = std::make_shared<XmlObj>(record);
    _limit = areaEndDate;
    _limit.setDate(_limit.date() + 1);
    const Date anchor = _anchor;
    run(anchor, _fields);
    Date before = anchor;
    before.setMonth(anchor.month() - 1);
    run(before, _fields);
    Date after = anchor;
    after.setMonth(anchor.month() + 1);
    run(after, _fields);
}

void TimeLeach::run(const Date& month, QStringList& fields)
{
    if (!yearPasses(fields.at(0), month.fullYear()) || !monthPasses(fields.at(1), month.month()))
        return;
    // An hour without its minute takes minute 0.
    while (fields.size() < 5)
        fields.append(QStringLiteral("0"));
    const Time time{Value::stringToNumber(fields.at(3)), Value::stringToNumber(fields.at(4))};
    const QString& day = fields.at(2);
    if (day.contains(QLatin1Char('#'))) {
        // The week form covers the whole shown range whichever month asks: once per record is enough.
        if (!_weeksDone)
            weekForm(day, time);
        _weeksDone = true;
    } else if (day.contains(QLatin1Char('*')))
        wholeMonth(month);
    else if (day.contains(QLatin1Char('/')) || day.contains(QLatin1Char('~')))
        stepForm(month, day, time);
    else if (day.contains(QLatin1Char(',')) || isNumber(day))
        listForm(month, fields, time);
}

bool TimeLeach::yearPasses(const QString& field, int year) const
{
    if (field == QLatin1String("*"))
        return true;
    if (field.contains(QLatin1Char('~'))) {
        const QList<QStringView> ends = pieces(field, QLatin1Char('~'));
        const quint32 lo = asUnsigned(ends.at(0));
        const quint32 hi = ends.at(1) == QLatin1String("*") ? 4000 : asUnsigned(ends.at(1));
        return lo <= quint32(areaEndDate.fullYear()) && hi >= quint32(areaStartDate.fullYear());
    }
    if (field.indexOf(QLatin1Char('/')) >= 1) {
        const QList<QStringView> parts = pieces(field, QLatin1Char('/'));
        const quint32 first = asUnsigned(parts.at(0));
        const quint32 step = asUnsigned(parts.at(1));
        return step > 0 && quint32(year) >= first && (quint32(year) - first) % step == 0;
    }
    if (isNumber(field))
        return Value::stringToNumber(field) == year;
    return pieces(field, QLatin1Char(',')).contains(QString::number(year));
}

bool TimeLeach::monthPasses(const QString& field, int month)
{
    if (field == QLatin1String("*"))
        return true;
    const quint32 m = quint32(month);
    if (field.contains(QLatin1Char('~'))) {
        const QList<QStringView> ends = pieces(field, QLatin1Char('~'));
        // Counted from 1 in the pattern; a lower end of 0 wraps and never passes.
        const quint32 lo = asUnsigned(ends.at(0)) - 1u;
        const quint32 hi = (ends.at(1) == QLatin1String("*") ? 12u : asUnsigned(ends.at(1))) - 1u;
        _lowMonth = qint32(lo);
        _highMonth = qint32(hi);
        const quint32 startMonth = quint32(areaStartDate.month());
        const quint32 endMonth = quint32(areaEndDate.month());
        if (lo <= endMonth && (hi == m ? hi >= startMonth : hi > startMonth))
            return true;
        if (endMonth == 0 && hi == 11 && m == 11)
            return true;
        return startMonth == 11 && lo == 0 && m == 0;
    }
    if (field.indexOf(QLatin1Char('/')) >= 1) {
        const QList<QStringView> parts = pieces(field, QLatin1Char('/'));
        const quint32 first = asUnsigned(parts.at(0));
        const quint32 step = asUnsigned(parts.at(1));
        return step > 0 && m >= first && (m - first) % step == 0;
    }
    if (isNumber(field))
        return Value::stringToNumber(field) == month;
    return pieces(field, QLatin1Char(',')).contains(QString::number(month));
}

void TimeLeach::wholeMonth(const Date& month)
{
    Date last = month;
    last.setDate(daysInMonth(month.fullYear(), month.month()));
    keep(month, last);
}

void TimeLeach::stepForm(const Date& month, const QString& field, Time time)
{
    const QList<QStringView> range = pieces(field, QLatin1Char('~'));
    const QList<QStringView> step = pieces(range.at(0), QLatin1Char('/'));
    // Without a step (a~c) or without a last day (a/b) no day qualifies.
    if (range.size() < 2 || step.size() < 2)
        return;
    const quint32 first = asUnsigned(step.at(0));
    const quint32 every = asUnsigned(step.at(1));
    const double last = Value::stringToNumber(range.at(1));
    const int days = daysInMonth(month.fullYear(), month.month());

    std::optional<Date> mergedStart;
    Date mergedEnd;
    quint32 counter = every;
    for (int day = 1; day <= days; ++day, ++counter) {
        if (!(quint32(day) >= first && day <= last && counter >= every))
            continue;
        counter = 0;
        Date d = month;
        d.setDate(day);
        if (every == 1) {
            if (!mergedStart)
                mergedStart = d;
            mergedEnd = d;
        } else {
            keep(withTime(d, time.hour, time.minute), endOn(d));
        }
    }
    if (mergedStart)
        keep(*mergedStart, mergedEnd);
}

void TimeLeach::listForm(const Date& month, const QStringList& fields, Time time)
{
    const int listMonth = isNumber(fields.at(1)) ? int(Value::stringToNumber(fields.at(1))) : month.month();
    Date date(month.fullYear(), listMonth, 1, areaStartDate.hours(), areaStartDate.minutes());
    // A day past the month's end carries into the next month, and the rest of the list follows it.
    for (const QStringView value : pieces(fields.at(2), QLatin1Char(','))) {
        date.setDate(Value::stringToNumber(value));
        keep(withTime(date, time.hour, time.minute), endOn(date));
    }
}

void TimeLeach::weekForm(const QString& field, Time time)
{
    const QString weekPart = field.section(QLatin1Char('#'), 0, 0);
    const QStringList dayPart = field.section(QLatin1Char('#'), 1).split(QLatin1Char(','));
    QList<int> weeks;
    if (weekPart == QLatin1String("*")) {
        for (int w = 0; w <= 6; ++w)
            weeks.append(w);
    } else {
        for (const QString& w : weekPart.split(QLatin1Char(',')))
            weeks.append(int(Value::stringToNumber(w)));
    }
    QList<int> weekdays;
    for (const QString& d : dayPart) {
        const int n = int(Value::stringToNumber(d));
        weekdays.append(n == 0 ? 7 : n);
    }
    const bool timed = time.hour != 0 || time.minute != 0;

    for (Date month(areaStartDate.fullYear(), areaStartDate.month(), 1); month <= areaEndDate;
         month.setMonth(month.month() + 1)) {
        if ((_highMonth >= 0 && month.month() > _highMonth) || (_lowMonth >= 0 && month.month() < _lowMonth))
            continue;
        const int firstWeekday = month.day();
        const int days = daysInMonth(month.fullYear(), month.month());
        auto dayOf = [&](int week, int weekday) {
            const int day = 1 + (week - 1) * 7 + weekday - firstWeekday;
            return day >= 1 && day <= days ? day : 0;
        };
        auto dayDate = [&month](int day) {
            Date d = month;
            d.setDate(day);
            return d;
        };
        for (const int week : weeks) {
            std::optional<Date> openStart;
            int openEnd = 0;
            int previous = 0;
            auto close = [&] {
                if (openStart)
                    keep(*openStart, endOn(dayDate(openEnd)));
                openStart.reset();
            };
            for (const int weekday : weekdays) {
                if (openStart && (weekday != previous + 1 || timed))
                    close();
                const int day = dayOf(week, weekday);
                if (!openStart) {
                    if (day) {
                        openStart = withTime(dayDate(day), time.hour, time.minute);
                        openEnd = day;
                    }
                } else if (day) {
                    openEnd = day;
                }
                previous = weekday;
            }
            close();
        }
    }
}

Date TimeLeach::endOn(const Date& lastDay) const
{
    return _endTime ? withTime(lastDay, _endTime->hour, _endTime->minute) : lastDay;
}

void TimeLeach::keep(const Date& start, const Date& end)
{
    if (!start.isValid() || !end.isValid())
        return;
    if (start > _limit || end < areaStartDate)
        return;
    if (!std::isnan(_yearNumber) && _yearNumber != start.fullYear())
        return;
    if (!std::isnan(_monthNumber) && _monthNumber != start.month())
        return;
    for (const auto& found : _noteList) {
        if (*found->startDate == start && *found->endDate == end)
            return;
    }
    auto occurrence = std::make_shared<XmlObj>(*_prototype);
    occurrence->startDate = start;
    occurrence->endDate = end;
    occurrence->isDouble = true;
    occurrence->moreDate = _pattern;
    _noteList.prepend(occurrence);
}

} // namespace calendar
