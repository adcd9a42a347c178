/*
 * Builds the edit event and clones it as its own class, payload included.
 */
#include "calendar/events/EditEvent.h"

namespace calendar {

EditEvent::EditEvent(QString type, std::any data) : Event(std::move(type)), _data(std::move(data)) {}

std::unique_ptr<platform::Event> EditEvent::clone() const
{
    return std::make_unique<EditEvent>(*this);
}

} // namespace calendar
