/*
 * Adds listeners to a shared table and sends events through it: dispatchEvent() sets the target,
 * propagate() chooses the route and deliver() calls the listeners of one phase. A target that is
 * already set marks an event as used, so a clone goes out in its place.
 */
#include "platform/core/EventDispatcher.h"

namespace platform {

EventDispatcher::EventDispatcher() : m_listeners(std::make_shared<ListenerTable>()) {}

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::removeAllListenersOf(const Trackable* owner)
{
    m_listeners->removeOwner(owner);
}

Connection EventDispatcher::connect(const QString& type, ListenerTable::Entry entry)
{
    listenerAdding(type);
    // Read before the entry is moved into the table, because listenerAdded() still needs it.
    const int priority = entry.priority;
    const quint64 id = m_listeners->add(type, std::move(entry));
    listenerAdded(type, priority);
    return Connection(m_listeners, type, id);
}

void EventDispatcher::listenerAdding(const QString&) {}

void EventDispatcher::listenerAdded(const QString&, int) {}

bool EventDispatcher::hasEventListener(const QString& type) const
{
    return m_listeners->hasLive(type);
}

bool EventDispatcher::dispatchEvent(Event& event)
{
    if (event.m_target) {
        const std::unique_ptr<Event> copy = event.clone();
        // The clone carries the old target; without the reset the call below would clone again
        // without end.
        copy->resetRouting();
        return dispatchEvent(*copy);
    }
    event.m_target = this;
    propagate(event);
    return !event.isDefaultPrevented();
}

void EventDispatcher::propagate(Event& event)
{
    deliver(event, EventPhase::AtTarget);
}

void EventDispatcher::deliver(Event& event, EventPhase phase)
{
    // Held locally: a listener may end this dispatcher while its table is walked.
    const std::shared_ptr<ListenerTable> table = m_listeners;
    const ListenerTable::Snapshot listeners = table->snapshot(event.type());
    if (listeners.empty())
        return;
    // Taken before listeners run: once one of them destroys this dispatcher, its members may no
    // longer be read, so the loop tests this token first.
    const std::weak_ptr<const void> self = lifeToken();
    const UseCapture capture = phase == EventPhase::Capturing ? UseCapture::Yes : UseCapture::No;
    event.m_phase = phase;
    event.m_currentTarget = this;
    for (const auto& entry : listeners) {
        if (entry->removed || entry->capture != capture)
            continue;
        if (entry->ownerGone()) {
            table->remove(event.type(), entry.get());
            continue;
        }
        entry->call(event);
        if (self.expired() || event.isImmediatePropagationStopped())
            return;
    }
}

} // namespace platform
