/*
 * Builds the window event and clones it as its own type.
 */
#include "phone/event/PhWinEvent.h"

namespace phone {

PhWinEvent::PhWinEvent(QString type) : Event(std::move(type)) {}

std::unique_ptr<platform::Event> PhWinEvent::clone() const
{
    return std::make_unique<PhWinEvent>(*this);
}

} // namespace phone
