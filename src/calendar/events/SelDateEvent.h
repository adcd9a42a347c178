#pragma once

#include "platform/core/Date.h"
#include "platform/core/Event.h"

#include <QString>
#include <optional>

namespace calendar {

// A day or a range chosen on the grid ("selectDate"), or a swipe to the previous or next page.
class SelDateEvent : public platform::Event
{
public:
    static inline const QString SELECT_DATE = QStringLiteral("selectDate");
    static inline const QString PREV_DATE = QStringLiteral("prevDate");
    static inline const QString NEXT_DATE = QStringLiteral("nextDate");
    static inline const QString SHOW_AREA = QStringLiteral("showArea");

    // An absent date is the null date.
    explicit SelDateEvent(QString type, std::optional<platform::Date> startDate = {},
                          std::optional<platform::Date> endDate = {}, bool newNote = false);

    std::unique_ptr<platform::Event> clone() const override;

    const std::optional<platform::Date>& startDate() const { return _startDate; }
    const std::optional<platform::Date>& endDate() const { return _endDate; }
    // The range is for a new note at once, without the day list.
    bool newNote() const { return _newNote; }

private:
    std::optional<platform::Date> _startDate;
    std::optional<platform::Date> _endDate;
    bool _newNote;
};

} // namespace calendar
