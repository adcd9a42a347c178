/*
 * Hands the type to the base event and keeps the flag; clone() copies both.
 */
#include "app/view/events/CheckUpdateEvent.h"

namespace app {

CheckUpdateEvent::CheckUpdateEvent(QString type, bool senSever) : Event(std::move(type)), senSever(senSever)
{
}

std::unique_ptr<platform::Event> CheckUpdateEvent::clone() const
{
    return std::make_unique<CheckUpdateEvent>(*this);
}

} // namespace app
