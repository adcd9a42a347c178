#pragma once

#include "platform/core/Date.h"
#include "platform/core/Value.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

namespace calendar {

class XmlObj;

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

    void run(const platform::Date& month, QStringList& fields);
    bool yearPasses(const QString& field, int year) const;
    bool monthPasses(const QString& field, int month);
    void wholeMonth(const platform::Date& month);
    void stepForm(const platform::Date& month, const QString& field, Time time);
    void listForm(const platform::Date& month, const QStringList& fields, Time time);
    void weekForm(const QString& field, Time time);
    // The end on the given last day: the end key's time when it carries one.
    platform::Date endOn(const platform::Date& lastDay) const;
    void keep(const platform::Date& start, const platform::Date& end);

    platform::Date _anchor;
    // What every occurrence of the record starts from, and the latest start kept.
    std::shared_ptr<XmlObj> _prototype;
    platform::Date _limit;
    platform::Value _data;
    NoteList _noteList;
    QString _pattern;
    QStringList _fields;
    // The year and month fields as numbers, NaN when they are patterns.
    double _yearNumber = 0;
    double _monthNumber = 0;
    // The end key's time of day, when it carries one.
    std::optional<Time> _endTime;
    int _lowMonth = -1;
    int _highMonth = -1;
    bool _weeksDone = false;
};

} // namespace calendar
