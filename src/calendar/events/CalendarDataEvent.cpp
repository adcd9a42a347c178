/*
 * Builds and clones the event; a cloned shared_ptr payload still points to the same note wrapper.
 */
#include "calendar/events/CalendarDataEvent.h"

namespace calendar {

CalendarDataEvent::CalendarDataEvent(QString type, std::any xml)
    : Event(std::move(type)), _xml(std::move(xml))
{
}

std::unique_ptr<platform::Event> CalendarDataEvent::clone() const
{
    return std::make_unique<CalendarDataEvent>(*this);
}

} // namespace calendar
