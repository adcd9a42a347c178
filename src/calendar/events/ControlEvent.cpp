/*
 * Builds the event and clones it together with its animation flag, as its own type.
 */
#include "calendar/events/ControlEvent.h"

namespace calendar {

ControlEvent::ControlEvent(QString type, bool useAnimate) : Event(std::move(type)), _useAnimate(useAnimate) {}

std::unique_ptr<platform::Event> ControlEvent::clone() const
{
    return std::make_unique<ControlEvent>(*this);
}

} // namespace calendar
