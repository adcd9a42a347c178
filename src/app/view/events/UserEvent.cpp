/*
 * Builds, copies and prints an event that adds nothing to its base.
 */
#include "app/view/events/UserEvent.h"

namespace app {

UserEvent::UserEvent(QString type, platform::Bubbles bubbles, platform::Cancelable cancelable)
    : Event(std::move(type), bubbles, cancelable)
{
}

std::unique_ptr<platform::Event> UserEvent::clone() const
{
    // The copy is made from the type and the two flags alone; nothing else of this event reaches
    // it.
    return std::make_unique<UserEvent>(type(), bubbles() ? platform::Bubbles::Yes : platform::Bubbles::No,
                                       cancelable() ? platform::Cancelable::Yes : platform::Cancelable::No);
}

QString UserEvent::toString() const
{
    return formatToString(QStringLiteral("UserEvent"));
}

} // namespace app
