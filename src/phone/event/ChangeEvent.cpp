/*
 * Builds the page change event and clones it as its own type.
 */
#include "phone/event/ChangeEvent.h"

namespace phone {

ChangeEvent::ChangeEvent(QString type) : Event(std::move(type)) {}

std::unique_ptr<platform::Event> ChangeEvent::clone() const
{
    return std::make_unique<ChangeEvent>(*this);
}

} // namespace phone
