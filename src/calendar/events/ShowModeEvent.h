/*
 * Defines an event that pairs a mode number with a refresh flag, both fixed at construction and
 * read through getters.
 */
#pragma once

#include "platform/core/Event.h"

#include <QString>

namespace calendar {

// A change of the calendar's display mode.
class ShowModeEvent : public platform::Event
{
public:
    static inline const QString CHANGE_MODE = QStringLiteral("changeMode");
    static inline const QString REFRESH_MODE = QStringLiteral("refreshMode");

    // Without a third argument refreshDate is false, so a sender has to ask for it.
    ShowModeEvent(QString type, quint32 modeID, bool refreshDate = false);

    std::unique_ptr<platform::Event> clone() const override;

    quint32 modeID() const { return _modeID; }
    bool refreshDate() const { return _refreshDate; }

private:
    quint32 _modeID;
    bool _refreshDate;
};

} // namespace calendar
