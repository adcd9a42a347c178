/*
 * Expands a record whose start is a date pattern into the occurrences that touch the shown range.
 * The anchor and the area dates must be set before setData, which splits the pattern into fields
 * and runs it for the anchor month and its two neighbours. Each run tests the year and month
 * fields, then picks a form by the characters of the day field, and every form hands its dates to
 * keep, which filters them and adds to the note list. Months count from 0 in the dates, as do the
 * cached frame's month fields.
 */
#include "calendar/data/TimeLeach.h"

#include "calendar/data/XmlObj.h"
#include "calendar/data/XmlParam.h"

#include <algorithm>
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

// Where the character is, or -1. Qt's search is built for long texts; pattern fields are a few
// characters long and are searched many times for every record.
qsizetype indexIn(QStringView text, QChar c, qsizetype from = 0)
{
    const auto at = std::find(text.begin() + from, text.end(), c);
    return at == text.end() ? -1 : at - text.begin();
}

bool holds(QStringView text, QChar c)
{
    return indexIn(text, c) >= 0;
}

// The wildcard field; compared in place for the same reason.
bool isAny(QStringView field)
{
    return field.size() == 1 && field.front() == QLatin1Char('*');
}

Date withTime(const Date& day, double hour, double minute)
{
    Date d = day;
    d.setHours(hour, minute);
    return d;
}

} // namespace

// One such character anywhere makes the text a pattern; a plain date like "2024-3-5" has none, and
// setData then leaves the note list empty.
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

// As QString::split gives them, but as views into the text: patterns are taken apart for every record
// expanded, and copies of each part cost more than the rest of the work.
TimeLeach::Pieces TimeLeach::pieces(QStringView text, QChar separator)
{
    // Even an empty text yields one empty piece, so at(0) is valid on each result. The pieces
    // point into the text, which must outlive them.
    Pieces out;
    qsizetype from = 0;
    for (qsizetype at = indexIn(text, separator); at >= 0; at = indexIn(text, separator, from)) {
        out.append(text.mid(from, at - from));
        from = at + 1;
    }
    out.append(text.mid(from));
    return out;
}

TimeLeach::TimeLeach()
{
    // Day 1 exists in every month, so frame can step a month either way. From 31 March, one month
    // back would be 31 February and carry into March again.
    _anchor.setDate(1);
}

TimeLeach::Month::Month(const Date& firstDay)
    : first(firstDay),
      year(firstDay.fullYear()),
      month(firstDay.month()),
      days(platform::Date::daysInMonth(year, month)),
      hours(firstDay.hours()),
      minutes(firstDay.minutes()),
      seconds(firstDay.seconds()),
      ms(firstDay.milliseconds())
{
}

Date TimeLeach::Month::on(int day) const
{
    return Date::fromLocal(year, month, day, hours, minutes, seconds, ms);
}

Date TimeLeach::Month::on(int day, Time time) const
{
    return Date::fromLocal(year, month, day, time.hour, time.minute, seconds, ms);
}

const TimeLeach::Frame& TimeLeach::frame()
{
    // The frame is shared by successive records and rebuilt when the time zone, the anchor or
    // either end of the shown range has changed.
    if (_frame && _frame->zone == Date::zoneGeneration() && _frame->anchorTime == _anchor.time() &&
        _frame->startTime == areaStartDate.time() && _frame->endTime == areaEndDate.time())
        return *_frame;
    Date before = _anchor;
    before.setMonth(_anchor.month() - 1);
    Date after = _anchor;
    after.setMonth(_anchor.month() + 1);
    // One day past the shown end; keep still accepts an occurrence starting up to this moment.
    Date limit = areaEndDate;
    limit.setDate(limit.date() + 1);
    _frame = Frame{Date::zoneGeneration(),
                   _anchor.time(),
                   areaStartDate.time(),
                   areaEndDate.time(),
                   {Month(_anchor), Month(before), Month(after)},
                   limit,
                   areaStartDate.fullYear(),
                   areaStartDate.month(),
                   areaStartDate.hours(),
                   areaStartDate.minutes(),
                   areaEndDate.fullYear(),
                   areaEndDate.month()};
    return *_frame;
}

void TimeLeach::setData(const Value& record)
{
    _data = record;
    _noteList.clear();
    _prototype.reset();
    // Here -1 stands for no bound; monthPasses fills both in when the month field is a range, and
    // walkPasses reads them.
    _lowMonth = -1;
    _highMonth = -1;
    _weeksDone = false;
    const Value& start = record.get(XmlParam::START);
    _pattern = start.isNullish() ? QString() : start.toString();
    if (!pattern(_pattern))
        return;
    // These views point into _pattern, so it must not change while the fields are in use.
    _fields = pieces(_pattern, QLatin1Char('-'));
    // Without a day field the pattern names no day.
    if (_fields.size() < 3)
        return;

    // What every occurrence shares, read once here rather than at each occurrence.
    _yearNumber = Value::stringToNumber(_fields.at(0));
    // Like the year, this is NaN unless the field is a plain number, and keep then skips its check
    // of the occurrence's month.
    _monthNumber = Value::stringToNumber(_fields.at(1));
    _time = Time{_fields.size() > 3 ? Value::stringToNumber(_fields.at(3)) : 0,
                 _fields.size() > 4 ? Value::stringToNumber(_fields.at(4)) : 0};
    const Value& end = record.get(XmlParam::END);
    // Held in a named variable because endFields are views into it.
    const QString endText = end.isNullish() ? QString() : end.toString();
    const Pieces endFields = pieces(endText, QLatin1Char('-'));
    _endTime.reset();
    if (endFields.size() > 3)
        _endTime = Time{Value::stringToNumber(endFields.at(3)),
                        endFields.size() > 4 ? Value::stringToNumber(endFields.at(4)) : 0};
    // Calling frame here also fills _frame, which the tests and forms below dereference without
    // checking.
    for (const Month& month : frame().months)
        run(month);
}

void TimeLeach::run(const Month& month)
{
    if (!yearPasses(_fields.at(0), month.year) || !monthPasses(_fields.at(1), month.month))
        return;
    const QStringView day = _fields.at(2);
    // The order of these tests matters: "*#1" holds a star too, and would be taken for a whole
    // month if that test came first.
    if (holds(day, QLatin1Char('#'))) {
        // The week form covers the whole shown range whichever month asks: once per record is enough.
        if (!_weeksDone)
            weekForm(day);
        _weeksDone = true;
    } else if (holds(day, QLatin1Char('*')))
        wholeMonth(month);
    else if (holds(day, QLatin1Char('/')) || holds(day, QLatin1Char('~')))
        stepForm(month, day);
    else if (holds(day, QLatin1Char(',')) || isNumber(day))
        listForm(month);
}

bool TimeLeach::yearPasses(QStringView field, int year) const
{
    if (isAny(field))
        return true;
    if (holds(field, QLatin1Char('~'))) {
        const Pieces ends = pieces(field, QLatin1Char('~'));
        const quint32 lo = asUnsigned(ends.at(0));
        const quint32 hi = isAny(ends.at(1)) ? 4000 : asUnsigned(ends.at(1));
        // A range is compared with the years of the shown range, not with the month's own year:
        // "2025~*" passes for a view from December 2024 to January 2025 whichever month asks.
        return lo <= quint32(_frame->endYear) && hi >= quint32(_frame->startYear);
    }
    if (indexIn(field, QLatin1Char('/')) >= 1) {
        const Pieces parts = pieces(field, QLatin1Char('/'));
        const quint32 first = asUnsigned(parts.at(0));
        const quint32 step = asUnsigned(parts.at(1));
        // "2020/2" passes 2020, 2022 and 2024. The first two conditions prevent a remainder by
        // zero and an unsigned difference that wraps below the first year.
        return step > 0 && quint32(year) >= first && (quint32(year) - first) % step == 0;
    }
    if (isNumber(field))
        return Value::stringToNumber(field) == year;
    return pieces(field, QLatin1Char(',')).contains(QString::number(year));
}

bool TimeLeach::monthPasses(QStringView field, int month)
{
    if (isAny(field))
        return true;
    const quint32 m = quint32(month);
    if (holds(field, QLatin1Char('~'))) {
        const Pieces ends = pieces(field, QLatin1Char('~'));
        // Counted from 1 in the pattern; a lower end of 0 wraps and never passes.
        const quint32 lo = asUnsigned(ends.at(0)) - 1u;
        const quint32 hi = (isAny(ends.at(1)) ? 12u : asUnsigned(ends.at(1))) - 1u;
        // Kept for walkPasses. A lower end of 0 has wrapped to the largest unsigned value and
        // becomes -1 here, meaning no bound.
        _lowMonth = qint32(lo);
        _highMonth = qint32(hi);
        const quint32 startMonth = quint32(_frame->startMonth);
        const quint32 endMonth = quint32(_frame->endMonth);
        // The range must overlap the shown months, and an upper end equal to the first shown month
        // counts only for that month itself. With March and April shown, "1~3" has hi 2, so March
        // passes and April does not.
        if (lo <= endMonth && (hi == m ? hi >= startMonth : hi > startMonth))
            return true;
        // A view ending in January has endMonth 0, which fails the test above for "10~12" with lo
        // 9; December is let through here.
        if (endMonth == 0 && hi == 11 && m == 11)
            return true;
        // The mirror case: in a view starting in December, "1~3" has hi 2, below startMonth 11,
        // yet January must pass.
        return startMonth == 11 && lo == 0 && m == 0;
    }
    if (indexIn(field, QLatin1Char('/')) >= 1) {
        const Pieces parts = pieces(field, QLatin1Char('/'));
        const quint32 first = asUnsigned(parts.at(0));
        const quint32 step = asUnsigned(parts.at(1));
        return step > 0 && m >= first && (m - first) % step == 0;
    }
    if (isNumber(field))
        return Value::stringToNumber(field) == month;
    // Parts are compared as text, so "03" does not match month 3.
    return pieces(field, QLatin1Char(',')).contains(QString::number(month));
}

bool TimeLeach::walkPasses(const Month& month)
{
    // A month range was tested against the shown range by the run and bounds the months here; the
    // other forms of the two fields test each month as a run tests its own.
    if (!yearPasses(_fields.at(0), month.year))
        return false;
    const QStringView monthField = _fields.at(1);
    if (holds(monthField, QLatin1Char('~')))
        return !(_highMonth >= 0 && month.month > _highMonth) && !(_lowMonth >= 0 && month.month < _lowMonth);
    return monthPasses(monthField, month.month);
}

// Gives one occurrence from the first day to the last at the month's own time of day; the
// pattern's hour and minute are not used.
void TimeLeach::wholeMonth(const Month& month)
{
    keep(month.first, month.on(month.days));
}

void TimeLeach::stepForm(const Month& month, QStringView field)
{
    const Pieces range = pieces(field, QLatin1Char('~'));
    const Pieces step = pieces(range.at(0), QLatin1Char('/'));
    // Without a step (a~c) or without a last day (a/b) no day qualifies.
    if (range.size() < 2 || step.size() < 2)
        return;
    const quint32 first = asUnsigned(step.at(0));
    const quint32 every = asUnsigned(step.at(1));
    const double last = Value::stringToNumber(range.at(1));

    int mergedStart = 0;
    int mergedEnd = 0;
    // Starts full so that the first day in range qualifies at once. For "1/3~10" it is reset on
    // day 1, reaches 3 again on day 4, and so selects 1, 4, 7 and 10.
    quint32 counter = every;
    for (int day = 1; day <= month.days; ++day, ++counter) {
        if (!(quint32(day) >= first && day <= last && counter >= every))
            continue;
        counter = 0;
        // Consecutive days become one long occurrence: "5/1~9" gives a single one from the 5th to
        // the 9th, without the pattern's times.
        if (every == 1) {
            if (!mergedStart)
                mergedStart = day;
            mergedEnd = day;
        } else {
            keep(month.on(day, _time), endOn(month, day));
        }
    }
    if (mergedStart)
        keep(month.on(mergedStart), month.on(mergedEnd));
}

void TimeLeach::listForm(const Month& month)
{
    const int listMonth = isNumber(_fields.at(1)) ? int(_monthNumber) : month.month;
    // Carries the shown range's start hour and minute, which an occurrence's end keeps when the
    // record has no end time.
    Date date(month.year, listMonth, 1, _frame->startHours, _frame->startMinutes);
    // A day past the month's end carries into the next month, and the rest of the list follows it. The
    // one running date also keeps the time of day a skipped midnight moved it to.
    for (const QStringView value : pieces(_fields.at(2), QLatin1Char(','))) {
        date.setDate(Value::stringToNumber(value));
        keep(withTime(date, _time.hour, _time.minute), endOn(date));
    }
}

void TimeLeach::weekForm(QStringView field)
{
    const qsizetype hash = indexIn(field, QLatin1Char('#'));
    const QStringView weekPart = field.left(hash);
    QVarLengthArray<int, 8> weeks;
    if (isAny(weekPart)) {
        // Week 0 is needed for a month starting on a Sunday: that Sunday counts as weekday 7, and
        // dayOf gives 1 - 7 + 7 - 0 = 1. Week 6 is reached when 31 days start on a Saturday.
        for (int w = 0; w <= 6; ++w)
            weeks.append(w);
    } else {
        for (const QStringView w : pieces(weekPart, QLatin1Char(',')))
            weeks.append(int(Value::stringToNumber(w)));
    }
    QVarLengthArray<int, 8> weekdays;
    for (const QStringView d : pieces(field.mid(hash + 1), QLatin1Char(','))) {
        const int n = int(Value::stringToNumber(d));
        weekdays.append(n == 0 ? 7 : n);
    }
    // Days with a time of day stay separate occurrences; untimed neighbours are merged.
    const bool timed = _time.hour != 0 || _time.minute != 0;

    for (Date first(_frame->startYear, _frame->startMonth, 1); first <= areaEndDate;
         first.setMonth(first.month() + 1)) {
        const Month month(first);
        if (!walkPasses(month))
            continue;
        const int firstWeekday = first.day();
        auto dayOf = [&](int week, int weekday) {
            // Weeks begin on Monday. May 2024 starts on a Wednesday, so Monday of week 2 is 1 + 7
            // + 1 - 3 = 6, while Monday of week 1 gives -1 and is reported as 0, outside the
            // month.
            const int day = 1 + (week - 1) * 7 + weekday - firstWeekday;
            return day >= 1 && day <= month.days ? day : 0;
        };
        for (const int week : weeks) {
            std::optional<Date> openStart;
            int openEnd = 0;
            int previous = 0;
            auto close = [&] {
                if (openStart)
                    keep(*openStart, endOn(month, openEnd));
                openStart.reset();
            };
            for (const int weekday : weekdays) {
                // A gap in the weekdays ends the open run: in week 2 of May 2024, "1,2,3" gives
                // one occurrence from the 6th to the 8th, and "1,3" gives two.
                if (openStart && (weekday != previous + 1 || timed))
                    close();
                const int day = dayOf(week, weekday);
                if (!openStart) {
                    if (day) {
                        openStart = month.on(day, _time);
                        openEnd = day;
                    }
                } else if (day) {
                    // A weekday outside the month does not reach this line, so the run ends on its
                    // last day inside the month.
                    openEnd = day;
                }
                previous = weekday;
            }
            close();
        }
    }
}

Date TimeLeach::endOn(const Month& month, int day) const
{
    // Without an end time in the record, the end falls at the month's own time of day.
    return _endTime ? month.on(day, *_endTime) : month.on(day);
}

Date TimeLeach::endOn(const Date& lastDay) const
{
    return _endTime ? withTime(lastDay, _endTime->hour, _endTime->minute) : lastDay;
}

void TimeLeach::keep(const Date& start, const Date& end)
{
    if (!start.isValid() || !end.isValid())
        return;
    if (start > _frame->limit || end < areaStartDate)
        return;
    if (!std::isnan(_yearNumber) && _yearNumber != start.fullYear())
        return;
    if (!std::isnan(_monthNumber) && _monthNumber != start.month())
        return;
    // Different months can yield the same occurrence: for the days "1,31", April's 31 carries to 1
    // May, which May's own run finds as well.
    for (const auto& found : _noteList) {
        if (*found->startDate == start && *found->endDate == end)
            return;
    }
    // Built at the first accepted occurrence, so a record with none in range costs no wrapper. Its
    // dates are skipped because each copy gets its own below.
    if (!_prototype)
        _prototype.emplace(_data, XmlObj::Dates::Skip);
    auto occurrence = std::make_shared<XmlObj>(*_prototype);
    occurrence->startDate = start;
    occurrence->endDate = end;
    occurrence->isDouble = true;
    occurrence->moreDate = _pattern;
    _noteList.prepend(std::move(occurrence));
}

} // namespace calendar
