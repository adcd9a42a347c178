#pragma once

#include "platform/core/Date.h"
#include "platform/core/Event.h"

#include <QList>
#include <QString>

namespace calendar {

// Dates picked on the calendar; nothing in the app listens.
class ShowDateEvent : public platform::Event
{
public:
    static inline const QString SELECTED_DATE = QStringLiteral("selectedDate");
    static inline const QString SHOW_DATE = QStringLiteral("showDate");

    ShowDateEvent(QString type, QList<platform::Date> selAry);

    std::unique_ptr<platform::Event> clone() const override;

    const QList<platform::Date>& selAry() const { return _selAry; }

private:
    QList<platform::Date> _selAry;
};

} // namespace calendar
