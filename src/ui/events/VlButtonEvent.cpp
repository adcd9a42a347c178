/*
 * Stores the two phases beside the base event's data and clones by building a new event from the
 * type, phases and flags.
 */
#include "ui/events/VlButtonEvent.h"

namespace ui {

VlButtonEvent::VlButtonEvent(QString type, QString oldPhase, QString currentPhase, platform::Bubbles bubbles,
                             platform::Cancelable cancelable)
    : Event(std::move(type), bubbles, cancelable), m_oldPhase(std::move(oldPhase)),
      m_currentPhase(std::move(currentPhase))
{
}

std::unique_ptr<platform::Event> VlButtonEvent::clone() const
{
    // The flags are read back as booleans, so each is turned into the enum the constructor takes.
    return std::make_unique<VlButtonEvent>(
        type(), m_oldPhase, m_currentPhase, bubbles() ? platform::Bubbles::Yes : platform::Bubbles::No,
        cancelable() ? platform::Cancelable::Yes : platform::Cancelable::No);
}

} // namespace ui
