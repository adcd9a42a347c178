/*
 * Moves the given parameters into the event and clones by copy construction, so a clone holds its
 * own copy of the stored value.
 */
#include "ui/effects/JbEffectEvent.h"

namespace ui {

JbEffectEvent::JbEffectEvent(QString type, std::any additionalParams, platform::Bubbles bubbles,
                             platform::Cancelable cancelable)
    : Event(std::move(type), bubbles, cancelable), m_eventParams(std::move(additionalParams))
{
}

std::unique_ptr<platform::Event> JbEffectEvent::clone() const
{
    return std::make_unique<JbEffectEvent>(*this);
}

} // namespace ui
