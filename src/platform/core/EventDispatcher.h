#pragma once

#include "platform/core/Connection.h"
#include "platform/core/Event.h"
#include "platform/core/ListenerTable.h"
#include "platform/core/Trackable.h"

#include <QString>

#include <functional>
#include <memory>
#include <type_traits>

namespace platform {

// Delivers events to listeners: synchronously, by descending priority, in registration order within a
// priority. Member listeners are identified by (owner, member, capture): adding one twice is a no-op, and
// one whose owner has gone is skipped and dropped. A listener removed during a dispatch is not called
// afterwards; one added during a dispatch waits for the next dispatch.
class EventDispatcher : public Trackable
{
public:
    EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher() override;

    // The member takes Event& or a derived event type.
    template <class Owner, class Class, class E>
    void addEventListener(const QString& type, Owner* owner, void (Class::*member)(E&),
                          UseCapture capture = UseCapture::No, int priority = 0)
    {
        static_assert(std::is_base_of_v<Trackable, Owner>,
                      "listener owners must derive from platform::Trackable");
        static_assert(std::is_base_of_v<Class, Owner>, "the member must belong to the owner's class");
        static_assert(std::is_base_of_v<Event, E>, "listeners take an Event or a derived event");
        listenerAdding(type);
        ListenerTable::Entry entry;
        entry.owner = owner;
        entry.ownerLife = owner->lifeToken();
        entry.member = ListenerTable::Member::of(member);
        entry.capture = capture;
        entry.priority = priority;
        Class* receiver = owner;
        entry.call = [receiver, member](Event& event) { (receiver->*member)(eventAs<E>(event)); };
        if (m_listeners->add(type, std::move(entry)))
            listenerAdded(type, priority);
    }

    template <class Owner, class Class, class E>
    void removeEventListener(const QString& type, Owner* owner, void (Class::*member)(E&),
                             UseCapture capture = UseCapture::No)
    {
        m_listeners->removeMember(type, owner, ListenerTable::Member::of(member), capture);
    }

    // Removes every member listener of the owner, for its dispose.
    void removeAllListenersOf(const Trackable* owner);

    // A lambda listener in the target and bubble phases, until the token disconnects it.
    template <class E = Event>
    Connection on(const QString& type, std::type_identity_t<std::function<void(E&)>> listener,
                  int priority = 0)
    {
        static_assert(std::is_base_of_v<Event, E>, "listeners take an Event or a derived event");
        ListenerTable::Entry entry;
        entry.priority = priority;
        entry.call = [listener = std::move(listener)](Event& event) { listener(eventAs<E>(event)); };
        return connect(type, std::move(entry));
    }

    bool hasEventListener(const QString& type) const;

    // Sends the event from this dispatcher; an event that was dispatched before is cloned first.
    // Returns false when a listener prevented its default.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

    // Runs this dispatcher's listeners of one phase: capture listeners in the capture phase, the others
    // at the target and while bubbling. The routing primitive of dispatchers that propagate. It returns
    // without touching this dispatcher again if a listener ends it.
    void deliver(Event& event, EventPhase phase);

protected:
    // Carries an event whose target is set along its route. A plain dispatcher is the whole route.
    virtual void propagate(Event& event);
    // Told before every listener is added, so that a subclass can add its own listeners first.
    virtual void listenerAdding(const QString& type);
    // Told of every listener added, so that subclasses can enter broadcast lists.
    virtual void listenerAdded(const QString& type, int priority);

private:
    template <class E> static E& eventAs(Event& event)
    {
        if constexpr (std::is_same_v<E, Event>) {
            return event;
        } else {
            Q_ASSERT_X(dynamic_cast<E*>(&event), "EventDispatcher", "listener of another event class");
            return static_cast<E&>(event);
        }
    }

    Connection connect(const QString& type, ListenerTable::Entry entry);

    std::shared_ptr<ListenerTable> m_listeners;
};

} // namespace platform
