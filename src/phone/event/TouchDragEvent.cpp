/*
 * Builds the event from its type and clones it as a full TouchDragEvent.
 */
#include "phone/event/TouchDragEvent.h"

namespace phone {

TouchDragEvent::TouchDragEvent(QString type) : Event(std::move(type)) {}

std::unique_ptr<platform::Event> TouchDragEvent::clone() const
{
    return std::make_unique<TouchDragEvent>(*this);
}

} // namespace phone
