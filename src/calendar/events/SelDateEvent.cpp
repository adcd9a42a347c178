/*
 * Stores the dates and the flag as the sender gave them; the two dates are neither ordered nor
 * completed here.
 */
#include "calendar/events/SelDateEvent.h"

namespace calendar {

SelDateEvent::SelDateEvent(QString type, std::optional<platform::Date> startDate,
                           std::optional<platform::Date> endDate, bool newNote)
    : Event(std::move(type)), _startDate(startDate), _endDate(endDate), _newNote(newNote)
{
}

std::unique_ptr<platform::Event> SelDateEvent::clone() const
{
    return std::make_unique<SelDateEvent>(*this);
}

} // namespace calendar
