/*
 * Builds, copies and prints an event that has no data of its own.
 */
#include "app/view/events/LocalFileEvent.h"

namespace app {

LocalFileEvent::LocalFileEvent(QString type, platform::Bubbles bubbles, platform::Cancelable cancelable)
    : Event(std::move(type), bubbles, cancelable)
{
}

std::unique_ptr<platform::Event> LocalFileEvent::clone() const
{
    // Only the type and the two flags are passed on, so the clone starts with no other state of
    // this event.
    return std::make_unique<LocalFileEvent>(
        type(), bubbles() ? platform::Bubbles::Yes : platform::Bubbles::No,
        cancelable() ? platform::Cancelable::Yes : platform::Cancelable::No);
}

QString LocalFileEvent::toString() const
{
    return formatToString(QStringLiteral("LocalFileEvent"));
}

} // namespace app
