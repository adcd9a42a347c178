/*
 * Makes and clones pointer events, and works out their local position from the stage position.
 */
#include "platform/display/MouseEvent.h"

#include "platform/display/DisplayObject.h"

namespace platform {

MouseEvent::MouseEvent(QString type, Bubbles bubbles, const QPointF& stagePosition, Cancelable cancelable)
    : Event(std::move(type), bubbles, cancelable), m_stage(stagePosition)
{
}

std::unique_ptr<Event> MouseEvent::clone() const
{
    return std::make_unique<MouseEvent>(*this);
}

QPointF MouseEvent::localPosition() const
{
    if (m_local)
        return *m_local;
    // Looked up at each call, as the current target changes while the event travels. Without a
    // display object the stage position is returned.
    const auto* reference = dynamic_cast<const DisplayObject*>(currentTarget() ? currentTarget() : target());
    return reference ? reference->globalToLocal(m_stage) : m_stage;
}

} // namespace platform
