/*
 * Stores the mode number and the refresh flag as given, and clones both with the type.
 */
#include "calendar/events/ShowModeEvent.h"

namespace calendar {

ShowModeEvent::ShowModeEvent(QString type, quint32 modeID, bool refreshDate)
    : Event(std::move(type)), _modeID(modeID), _refreshDate(refreshDate)
{
}

std::unique_ptr<platform::Event> ShowModeEvent::clone() const
{
    return std::make_unique<ShowModeEvent>(*this);
}

} // namespace calendar
