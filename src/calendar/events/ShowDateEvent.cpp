/*
 * Moves the picked dates into the event; a clone carries the same list and type.
 */
#include "calendar/events/ShowDateEvent.h"

namespace calendar {

ShowDateEvent::ShowDateEvent(QString type, QList<platform::Date> selAry)
    : Event(std::move(type)), _selAry(std::move(selAry))
{
}

std::unique_ptr<platform::Event> ShowDateEvent::clone() const
{
    return std::make_unique<ShowDateEvent>(*this);
}

} // namespace calendar
