/*
 * Builds the transition event and clones it as its own type.
 */
#include "phone/event/EffectEvent.h"

namespace phone {

EffectEvent::EffectEvent(QString type) : Event(std::move(type)) {}

std::unique_ptr<platform::Event> EffectEvent::clone() const
{
    return std::make_unique<EffectEvent>(*this);
}

} // namespace phone
