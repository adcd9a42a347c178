/*
 * Holds the routing state that a dispatch writes into an event and that listeners change to stop
 * it or prevent its default.
 */
#include "platform/core/Event.h"

namespace platform {

Event::Event(QString type, Bubbles bubbles, Cancelable cancelable)
    : m_type(std::move(type)), m_bubbles(bubbles), m_cancelable(cancelable)
{
}

std::unique_ptr<Event> Event::clone() const
{
    // Copies the routing fields too, so the dispatcher calls resetRouting() on the clone before
    // sending it.
    return std::make_unique<Event>(*this);
}

void Event::preventDefault()
{
    if (cancelable())
        m_defaultPrevented = true;
}

void Event::stopImmediatePropagation()
{
    // Sets both flags, so code that tests only isPropagationStopped() sees the stop as well.
    m_propagationStopped = true;
    m_immediatePropagationStopped = true;
}

void Event::resetRouting()
{
    m_phase = EventPhase::AtTarget;
    m_target = nullptr;
    m_currentTarget = nullptr;
    m_defaultPrevented = false;
    m_propagationStopped = false;
    m_immediatePropagationStopped = false;
}

QString Event::formatToString(const QString& className) const
{
    return QStringLiteral("[%1 type=\"%2\" bubbles=%3 cancelable=%4 eventPhase=%5]")
        .arg(className, m_type, bubbles() ? QStringLiteral("true") : QStringLiteral("false"),
             cancelable() ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(int(m_phase));
}

} // namespace platform
