/*
 * Registers listeners on dispatchers, sends events and compares a shared log with the expected
 * order of calls. Listeners are either members of a Trackable owner, identified by owner, member
 * and capture flag, or lambdas controlled through the connection token that registering returns.
 * Several tests change the listeners, end an owner or end the dispatcher from inside a dispatch,
 * which must take effect without disturbing the calls still to come. A small node class then
 * overrides propagation to route one event through a parent and child.
 */
#include "platform/core/Error.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/ScopedConnection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Log = std::vector<std::string>;

const QString ping = QStringLiteral("ping");

// A typed event of the kind the app defines: its own fields, its own clone.
class RangeEvent : public Event
{
public:
    // Cancelable is left at its default, so preventDefault has no effect on this event.
    RangeEvent(int start, int end) : Event(QStringLiteral("range"), Bubbles::Yes), start(start), end(end) {}
    // Copies the full derived object, so start and end survive when a dispatcher passes the event
    // on through a base reference.
    std::unique_ptr<Event> clone() const override { return std::make_unique<RangeEvent>(*this); }

    int start;
    int end;
};

// A listener owner that writes what it hears to a shared log.
class Recorder : public Trackable
{
public:
    // The log is held by reference and must outlive the recorder.
    Recorder(Log& log, QString name) : m_log(log), m_name(std::move(name)) {}

    // An owner named first that hears a ping logs "first:ping".
    void onEvent(Event& event) { m_log.push_back((m_name + QLatin1Char(':') + event.type()).toStdString()); }
    // A second member with the same signature, for telling apart two listeners of one owner.
    void onOther(Event&) { m_log.push_back((m_name + QStringLiteral(":other")).toStdString()); }
    void onRange(RangeEvent& event)
    {
        m_log.push_back((m_name + QStringLiteral(":%1-%2").arg(event.start).arg(event.end)).toStdString());
    }

private:
    Log& m_log;
    QString m_name;
};

class EventDispatcherTest : public ::testing::Test
{
protected:
    Log log;
    EventDispatcher dispatcher;

    // A lambda listener that logs its name.
    Connection logAs(const QString& name, int priority = 0)
    {
        // The token may be ignored: dropping a plain Connection leaves the listener registered.
        return dispatcher.on(
            ping, [this, name](Event&) { log.push_back(name.toStdString()); }, priority);
    }
};

TEST_F(EventDispatcherTest, DeliversByDescendingPriorityThenRegistrationOrder)
{
    Recorder member(log, QStringLiteral("member"));
    logAs(QStringLiteral("a"));
    logAs(QStringLiteral("b"), 5);
    dispatcher.addEventListener(ping, &member, &Recorder::onEvent);
    logAs(QStringLiteral("c"), 5);
    logAs(QStringLiteral("d"), -1);
    logAs(QStringLiteral("e"), 10);

    // The order is priority 10, then the two at 5, the two at 0 and last the one at -1. Within a
    // priority the earlier registration goes first, whether it is a lambda or a member. The result
    // is true because nothing prevented the default.
    EXPECT_TRUE(dispatcher.dispatchEvent(Event(ping)));
    EXPECT_EQ(log, Log({"e", "b", "c", "a", "member:ping", "d"}));
}

TEST_F(EventDispatcherTest, OwnerMemberAndPhaseIdentifyAListener)
{
    Recorder first(log, QStringLiteral("first"));
    Recorder second(log, QStringLiteral("second"));
    // Its priority of 1 puts it ahead of the member listeners at 0. Were the repeated registration
    // below to apply its priority of 9, first:ping would move ahead of it.
    logAs(QStringLiteral("lambda"), 1);
    dispatcher.addEventListener(ping, &first, &Recorder::onEvent);
    // Again, even with another priority: still the one listener in its first place.
    dispatcher.addEventListener(ping, &first, &Recorder::onEvent, UseCapture::No, 9);
    dispatcher.addEventListener(ping, &first, &Recorder::onOther);
    dispatcher.addEventListener(ping, &second, &Recorder::onEvent);
    // This counts as a separate listener, but a dispatcher without a parent runs no capture phase,
    // so it adds nothing to the log.
    dispatcher.addEventListener(ping, &first, &Recorder::onEvent, UseCapture::Yes);

    dispatcher.dispatchEvent(Event(ping));
    EXPECT_EQ(log, Log({"lambda", "first:ping", "first:other", "second:ping"}));

    log.clear();
    // The capture flag is part of the identity: removing the capture listener keeps the other.
    dispatcher.removeEventListener(ping, &first, &Recorder::onEvent, UseCapture::Yes);
    dispatcher.dispatchEvent(Event(ping));
    EXPECT_EQ(log, Log({"lambda", "first:ping", "first:other", "second:ping"}));

    log.clear();
    dispatcher.removeEventListener(ping, &first, &Recorder::onEvent);
    dispatcher.dispatchEvent(Event(ping));
    EXPECT_EQ(log, Log({"lambda", "first:other", "second:ping"}));

    log.clear();
    // Drops what is left of this owner, here onOther, and leaves other owners and lambdas alone.
    dispatcher.removeAllListenersOf(&first);
    dispatcher.dispatchEvent(Event(ping));
    EXPECT_EQ(log, Log({"lambda", "second:ping"}));
}

TEST_F(EventDispatcherTest, TypedListenersGetTheirEventAndARedispatchGetsAClone)
{
    Recorder recorder(log, QStringLiteral("r"));
    EventDispatcher relay;
    dispatcher.addEventListener(QStringLiteral("range"), &recorder, &Recorder::onRange);
    // Kept only to compare addresses with the event the relay's listeners see.
    RangeEvent* received = nullptr;
    dispatcher.on<RangeEvent>(QStringLiteral("range"), [&](RangeEvent& event) {
        received = &event;
        EXPECT_EQ(event.target(), &dispatcher);
        // Passed on, as a mediator does: the relay's listeners see a copy aimed at the relay.
        relay.dispatchEvent(event);
    });
    relay.on<RangeEvent>(QStringLiteral("range"), [&](RangeEvent& event) {
        EXPECT_NE(&event, received);
        EXPECT_EQ(event.target(), &relay);
        EXPECT_TRUE(event.bubbles());
        event.preventDefault(); // not cancelable: no effect
        log.push_back((QStringLiteral("relay:%1-%2").arg(event.start).arg(event.end)).toStdString());
    });

    RangeEvent event(3, 9);
    EXPECT_TRUE(dispatcher.dispatchEvent(event));
    EXPECT_EQ(log, Log({"r:3-9", "relay:3-9"}));
    // Passing the event on must not change the target of the original.
    EXPECT_EQ(event.target(), &dispatcher);
}

TEST_F(EventDispatcherTest, ARemovedListenerIsNotCalledLaterInTheSameDispatch)
{
    Recorder later(log, QStringLiteral("later"));
    // Registered before the listener it removes and at equal priority, so it runs first and the
    // removal happens while the other is still waiting.
    dispatcher.on(ping, [&](Event&) {
        log.push_back("remover");
        dispatcher.removeEventListener(ping, &later, &Recorder::onEvent);
    });
    dispatcher.addEventListener(ping, &later, &Recorder::onEvent);

    dispatcher.dispatchEvent(Event(ping));
    dispatcher.dispatchEvent(Event(ping));
    EXPECT_EQ(log, Log({"remover", "remover"}));
}

TEST_F(EventDispatcherTest, AListenerAddedDuringADispatchWaitsForTheNext)
{
    Recorder added(log, QStringLiteral("added"));
    dispatcher.on(ping, [&](Event&) {
        log.push_back("adder");
        // High priority, and still not called in this dispatch.
        dispatcher.addEventListener(ping, &added, &Recorder::onEvent, UseCapture::No, 100);
    });

    dispatcher.dispatchEvent(Event(ping));
    EXPECT_EQ(log, Log({"adder"}));
    log.clear();
    // The adder registers the same listener again here. That is a duplicate and changes nothing,
    // so "added:ping" appears once, now ahead of the adder because of its priority.
    dispatcher.dispatchEvent(Event(ping));
    EXPECT_EQ(log, Log({"added:ping", "adder"}));
}

TEST_F(EventDispatcherTest, AListenerWhoseOwnerHasGoneIsSkippedAndDropped)
{
    // One owner dies before the dispatch begins and the other in the middle of it. Neither is
    // removed by hand, so the dispatcher has to check that an owner is alive just before each
    // call.
    auto gone = std::make_unique<Recorder>(log, QStringLiteral("gone"));
    auto goneMidway = std::make_unique<Recorder>(log, QStringLiteral("midway"));
    dispatcher.addEventListener(ping, gone.get(), &Recorder::onEvent);
    dispatcher.on(ping, [&](Event&) {
        log.push_back("killer");
        goneMidway.reset();
    });
    dispatcher.addEventListener(ping, goneMidway.get(), &Recorder::onEvent);
    gone.reset();

    dispatcher.dispatchEvent(Event(ping));
    EXPECT_EQ(log, Log({"killer"}));

    const QString other = QStringLiteral("other");
    auto owner = std::make_unique<Recorder>(log, QStringLiteral("o"));
    dispatcher.addEventListener(other, owner.get(), &Recorder::onEvent);
    EXPECT_TRUE(dispatcher.hasEventListener(other));
    owner.reset();
    // A listener whose owner has gone does not count, even though no dispatch has run since to
    // clear it out.
    EXPECT_FALSE(dispatcher.hasEventListener(other));
}

TEST_F(EventDispatcherTest, ConnectionTokensDisconnect)
{
    Connection a = logAs(QStringLiteral("a"));
    // Copies refer to one registration, so disconnecting either of them ends it for both.
    Connection copyOfA = a;
    {
        // Unlike a plain token, this one removes its listener when the block ends.
        ScopedConnection scoped = logAs(QStringLiteral("scoped"));
        EXPECT_TRUE(scoped.connected());
        dispatcher.dispatchEvent(Event(ping));
    }
    EXPECT_EQ(log, Log({"a", "scoped"}));

    log.clear();
    copyOfA.disconnect();
    EXPECT_FALSE(a.connected());
    dispatcher.dispatchEvent(Event(ping));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(dispatcher.hasEventListener(ping));

    // Moving a scoped connection hands the listener over rather than dropping it.
    ScopedConnection moved;
    {
        ScopedConnection source = logAs(QStringLiteral("moved"));
        // The source is destroyed at the end of the block and must no longer own the listener by
        // then.
        moved = std::move(source);
    }
    dispatcher.dispatchEvent(Event(ping));
    EXPECT_EQ(log, Log({"moved"}));

    // A token that outlives its dispatcher is inert.
    auto shortLived = std::make_unique<EventDispatcher>();
    Connection orphan = shortLived->on(ping, [](Event&) {});
    shortLived.reset();
    EXPECT_FALSE(orphan.connected());
    orphan.disconnect();
    Connection().disconnect();
}

TEST_F(EventDispatcherTest, DispatchIsReentrant)
{
    Recorder late(log, QStringLiteral("late"));
    // Ends the recursion after one nested dispatch. The outer call logs 0 and raises it to 1, the
    // nested call logs 1 and raises it to 2, so the second listener logs 2 both times, first in
    // the nested dispatch and then in the outer one.
    int depth = 0;
    dispatcher.on(ping, [&](Event&) {
        log.push_back((QStringLiteral("outer%1").arg(depth)).toStdString());
        if (depth++ == 0)
            dispatcher.dispatchEvent(Event(ping));
    });
    // The inner dispatch removes `late`, so the outer one must not reach it either.
    dispatcher.on(ping, [&](Event&) {
        log.push_back((QStringLiteral("second%1").arg(depth)).toStdString());
        dispatcher.removeEventListener(ping, &late, &Recorder::onEvent);
    });
    dispatcher.addEventListener(ping, &late, &Recorder::onEvent);

    dispatcher.dispatchEvent(Event(ping));
    EXPECT_EQ(log, Log({"outer0", "outer1", "second2", "second2"}));
}

TEST_F(EventDispatcherTest, AListenerMayEndTheDispatcher)
{
    auto doomed = std::make_unique<EventDispatcher>();
    // Destroys the dispatcher while its own dispatchEvent is still on the stack. The dispatch must
    // then stop without touching the dispatcher's members, which is why the second listener does
    // not run.
    doomed->on(ping, [&](Event&) {
        log.push_back("ender");
        doomed.reset();
    });
    doomed->on(ping, [&](Event&) { log.push_back("after"); });

    // A dispatch cut short this way still returns true, as no listener prevented the default.
    EXPECT_TRUE(doomed->dispatchEvent(Event(ping)));
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(log, Log({"ender"}));
}

TEST_F(EventDispatcherTest, AThrowingListenerLeavesTheDispatcherIntact)
{
    bool fail = true;
    logAs(QStringLiteral("before"), 1);
    dispatcher.on(ping, [&](Event&) {
        if (fail)
            throw Error(QStringLiteral("no such symbol"));
        log.push_back("thrower");
    });
    logAs(QStringLiteral("after"), -1);

    // The error passes out to the caller, and listeners later in the order are not reached.
    EXPECT_THROW(dispatcher.dispatchEvent(Event(ping)), Error);
    EXPECT_EQ(log, Log({"before"}));

    log.clear();
    fail = false;
    // All three run again, which shows that the failed dispatch left no listener lost and no state
    // of a dispatch in progress.
    dispatcher.dispatchEvent(Event(ping));
    EXPECT_EQ(log, Log({"before", "thrower", "after"}));
}

TEST_F(EventDispatcherTest, PreventDefaultAndStopImmediatePropagation)
{
    // The higher priority makes this run before the stopper, which would otherwise keep it from
    // being called.
    dispatcher.on(
        ping, [](Event& event) { event.preventDefault(); }, 2);
    dispatcher.on(
        ping,
        [this](Event& event) {
            log.push_back("stopper");
            event.stopImmediatePropagation();
        },
        1);
    logAs(QStringLiteral("never"));

    // The return value is false only for a cancelable event whose default was prevented. The
    // second event gets the same call to preventDefault but is not cancelable, so it returns true.
    EXPECT_FALSE(dispatcher.dispatchEvent(Event(ping, Bubbles::No, Cancelable::Yes)));
    EXPECT_TRUE(dispatcher.dispatchEvent(Event(ping)));
    EXPECT_EQ(log, Log({"stopper", "stopper"}));
}

// A dispatcher with a parent, routing as the display tree will: capture down, target, bubble up.
class Node : public EventDispatcher
{
public:
    // The parent is not owned and must outlive any dispatch through this node.
    explicit Node(Node* parent = nullptr) : m_parent(parent) {}

protected:
    void propagate(Event& event) override
    {
        // The parent's capture listeners come first, so they can stop the event before the target
        // sees it.
        if (m_parent)
            m_parent->deliver(event, EventPhase::Capturing);
        // Checked again after each phase, because a listener in the phase before may have stopped
        // the event.
        if (!event.isPropagationStopped())
            deliver(event, EventPhase::AtTarget);
        // Only events that bubble return to the parent; the capture pass above runs for both
        // kinds.
        if (m_parent && event.bubbles() && !event.isPropagationStopped())
            m_parent->deliver(event, EventPhase::Bubbling);
    }

private:
    Node* m_parent;
};

TEST_F(EventDispatcherTest, DeliverRunsTheListenersOfOnePhase)
{
    Node parent;
    Node child(&parent);
    Recorder capture(log, QStringLiteral("capture"));
    Recorder plain(log, QStringLiteral("plain"));
    const auto where = [&](const QString& name) {
        // The name is copied because it is a parameter that ends when this function returns, while
        // the listener lives on. The log and the parent are captured by reference and outlast the
        // dispatch.
        return [&, name](Event& event) {
            log.push_back((QStringLiteral("%1 phase %2 at %3")
                               .arg(name)
                               .arg(int(event.eventPhase()))
                               .arg(event.currentTarget() == &parent ? "parent" : "child"))
                              .toStdString());
        };
    };
    parent.addEventListener(ping, &capture, &Recorder::onEvent, UseCapture::Yes);
    parent.addEventListener(ping, &plain, &Recorder::onEvent);
    parent.on(ping, where(QStringLiteral("parent")));
    // Does not run: at the target, capture listeners are skipped. The single "capture:ping" in the
    // log comes from the parent.
    child.addEventListener(ping, &capture, &Recorder::onEvent, UseCapture::Yes);
    child.on(ping, where(QStringLiteral("child")));

    child.dispatchEvent(Event(ping, Bubbles::Yes));
    EXPECT_EQ(log, Log({"capture:ping", "child phase 2 at child", "plain:ping", "parent phase 3 at parent"}));

    log.clear();
    // Added after the child's logging listener, so that one still runs. The stop takes effect on
    // the way up and keeps both of the parent's plain listeners silent.
    child.on(ping, [](Event& event) { event.stopPropagation(); });
    child.dispatchEvent(Event(ping, Bubbles::Yes));
    EXPECT_EQ(log, Log({"capture:ping", "child phase 2 at child"}));
}

} // namespace
