/*
 * Builds the cancelable, non-bubbling event that announces a navigation; clone() copies it whole,
 * its location included.
 */
#include "platform/web/LocationChangeEvent.h"

namespace platform {

LocationChangeEvent::LocationChangeEvent(QString type, QString location)
    : Event(std::move(type), Bubbles::No, Cancelable::Yes), m_location(std::move(location))
{
}

std::unique_ptr<Event> LocationChangeEvent::clone() const
{
    return std::make_unique<LocationChangeEvent>(*this);
}

} // namespace platform
