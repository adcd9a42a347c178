/*
 * Builds the screen history's event and clones it as its own type.
 */
#include "phone/event/ScreenEvent.h"

namespace phone {

ScreenEvent::ScreenEvent(QString type) : Event(std::move(type)) {}

std::unique_ptr<platform::Event> ScreenEvent::clone() const
{
    return std::make_unique<ScreenEvent>(*this);
}

} // namespace phone
