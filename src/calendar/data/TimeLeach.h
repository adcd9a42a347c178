#pragma once

#include "platform/core/Date.h"
#include "platform/core/Value.h"

#include "calendar/data/XmlObj.h"

#include <QList>
#include <QVarLengthArray>
#include <array>
#include <memory>
#include <optional>

namespace calendar {

// Expands the repeat pattern of one note record into its occurrences inside a shown range of days,
// looking at the anchor month and the months on either side of it.
class TimeLeach
{
public:
    using NoteList = QList<std::shared_ptr<XmlObj>>;

    // True when the text holds any of ? * ~ , / #.
    static bool pattern(const QString& text);

    // The anchor is the current month: its first day at the current time of day.
    TimeLeach();

    int currentMonth() const { return _anchor.month(); }
    void setCurrentMonth(int month) { _anchor.setMonth(month); }
    int currentYear() const { return _anchor.fullYear(); }
    void setCurrentYear(int year) { _anchor.setFullYear(year); }

    // Expands one record; afterwards noteList holds its occurrences.
    void setData(const platform::Value& record);
    const platform::Value& data() const { return _data; }
    // Most recently found first.
    const NoteList& noteList() const { return _noteList; }

    // The first and the last day of the shown range.
    platform::Date areaStartDate;
    platform::Date areaEndDate;

private:
    struct Time
    {
        double hour = 0;
        double minute = 0;
    };

    // The parts of a pattern field, as views into the pattern; patterns have few parts.
    using Pieces = QVarLengthArray<QStringView, 8>;
    // The parts between separators.
    static Pieces pieces(QStringView text, QChar separator);

    // A month to expand into, read once: its first day (at the anchor's time of day) and that day's local
    // parts, from which each day of the month is built in one conversion.
    struct Month
    {
        explicit Month(const platform::Date& firstDay);
        // The day at the first day's time of day, as setDate on a copy of the first day gives it.
        platform::Date on(int day) const;
        // The day at the given time, keeping the first day's seconds, as setHours then gives it.
        platform::Date on(int day, Time time) const;

        platform::Date first;
        int year;
        int month;
        int days;
        int hours;
        int minutes;
        int seconds;
        int ms;
    };

    // What every record reads from the anchor and the shown range, kept while those and the zone stay
    // the same.
    struct Frame
    {
        quint64 zone;
        double anchorTime;
        double startTime;
        double endTime;
        // The anchor month, the one before and the one after, in the order they are expanded.
        std::array<Month, 3> months;
        // The latest start kept: the day after the range's last.
        platform::Date limit;
        int startYear;
        int startMonth;
        int startHours;
        int startMinutes;
        int endYear;
        int endMonth;
    };

    const Frame& frame();
    void run(const Month& month);
    bool yearPasses(QStringView field, int year) const;
    bool monthPasses(QStringView field, int month);
    void wholeMonth(const Month& month);
    void stepForm(const Month& month, QStringView field);
    void listForm(const Month& month);
    void weekForm(QStringView field);
    // Whether the week form walks a month of the shown range: its year and month pass the fields.
    bool walkPasses(const Month& month);
    // The end on the given day: the end key's time when it carries one.
    platform::Date endOn(const Month& month, int day) const;
    platform::Date endOn(const platform::Date& lastDay) const;
    void keep(const platform::Date& start, const platform::Date& end);

    platform::Date _anchor;
    std::optional<Frame> _frame;
    // What every occurrence of the record starts from, read without its dates at the first one kept.
    std::optional<XmlObj> _prototype;
    platform::Value _data;
    NoteList _noteList;
    QString _pattern;
    // Views into _pattern.
    Pieces _fields;
    // The year and month fields as numbers, NaN when they are patterns.
    double _yearNumber = 0;
    double _monthNumber = 0;
    // The pattern's time of day: an hour without its minute takes minute 0.
    Time _time;
    // The end key's time of day, when it carries one.
    std::optional<Time> _endTime;
    int _lowMonth = -1;
    int _highMonth = -1;
    bool _weeksDone = false;
};

} // namespace calendar
