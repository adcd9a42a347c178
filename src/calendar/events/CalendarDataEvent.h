#pragma once

#include "platform/core/Event.h"

#include <QString>
#include <any>

namespace calendar {

// Tells the calendar to draw notes again. The "load…" types go out on the note model's own dispatcher.
class CalendarDataEvent : public platform::Event
{
public:
    // All notes again; xml is the main data map (platform::Value) or empty.
    static inline const QString REFRESH = QStringLiteral("refresh");
    // A note changed but kept its dates; xml is its wrapper (std::shared_ptr<XmlObj>).
    static inline const QString RENEW_DATA = QStringLiteral("renewData");
    static inline const QString LOAD_COMPLETE = QStringLiteral("loadComplete");
    static inline const QString LOAD_SORT_COMPLETE = QStringLiteral("loadSortComplete");
    static inline const QString LOAD_CLASS_COMPLETE = QStringLiteral("loadClassComplete");
    static inline const QString LOAD_FLAG_COMPLETE = QStringLiteral("loadFlagComplete");
    static inline const QString SAVE_DATA = QStringLiteral("saveData");

    // An empty xml is the null payload.
    CalendarDataEvent(QString type, std::any xml);

    std::unique_ptr<platform::Event> clone() const override;

    const std::any& xml() const { return _xml; }

private:
    std::any _xml;
};

} // namespace calendar
