/*
 * Builds bubbling focus events that share ownership of the related object, so each clone keeps it
 * alive as well.
 */
#include "platform/display/FocusEvent.h"

#include "platform/display/DisplayObject.h"

namespace platform {

FocusEvent::FocusEvent(QString type, std::shared_ptr<DisplayObject> relatedObject)
    : Event(std::move(type), Bubbles::Yes), m_related(std::move(relatedObject))
{
}

std::unique_ptr<Event> FocusEvent::clone() const
{
    return std::make_unique<FocusEvent>(*this);
}

} // namespace platform
