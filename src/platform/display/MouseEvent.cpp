#include "platform/display/MouseEvent.h"

#include "platform/display/DisplayObject.h"

namespace platform {

MouseEvent::MouseEvent(QString type, Bubbles bubbles, const QPointF& stagePosition)
    : Event(std::move(type), bubbles), m_stage(stagePosition)
{
}

std::unique_ptr<Event> MouseEvent::clone() const
{
    return std::make_unique<MouseEvent>(*this);
}

QPointF MouseEvent::localPosition() const
{
    const auto* reference = dynamic_cast<const DisplayObject*>(currentTarget() ? currentTarget() : target());
    return reference ? reference->globalToLocal(m_stage) : m_stage;
}

} // namespace platform
