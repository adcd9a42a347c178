/*
 * Pins down how an event bus delivers: in the caller's thread of control, in registration order,
 * with nested dispatches finished first and nothing delivered while frozen. The fixture owns a bus
 * and one string log; member listeners and lambdas append to that log, so comparing it with an
 * expected list proves both who heard an event and in what order. The dispatch result is checked
 * beside the log, because false can mean frozen, refused or default prevented. The shared instance
 * is used by the first and last tests, to show that it is separate from the fixture's bus.
 */
#include "calendar/events/EventDispatch.h"

#include "app/view/events/LocalFileEvent.h"
#include "app/view/events/UserEvent.h"
#include "calendar/events/CalendarDataEvent.h"
#include "calendar/events/ControlEvent.h"
#include "calendar/events/EditEvent.h"
#include "platform/core/ScopedConnection.h"
#include "platform/core/Trackable.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using calendar::EventDispatch;
using platform::Event;

namespace {

// A dispatcher of the bus's class of its own, as the account singleton gets one by deriving.
class OwnBus : public EventDispatch
{
};

// A member listener that writes its name and the type it heard.
class Listener : public platform::Trackable
{
public:
    Listener(QStringList& log, QString name) : m_log(log), m_name(std::move(name)) {}
    // Gives entries such as "first:gridShowEnd", so one log line identifies both the listener and
    // the event.
    void heard(Event& event) { m_log << m_name + QStringLiteral(":") + event.type(); }

private:
    QStringList& m_log;
    QString m_name;
};

class EventDispatchTest : public ::testing::Test
{
protected:
    // Members and lambdas in one registration order.
    void listenInOrder(const QString& type)
    {
        // The lambda sits between two member listeners, so a bus that kept the two kinds in
        // separate lists would produce a different log order.
        bus.addEventListener(type, &first, &Listener::heard);
        connections.emplace_back(
            bus.on(type, [this](Event& e) { log << QStringLiteral("lambda:") + e.type(); }));
        bus.addEventListener(type, &last, &Listener::heard);
    }

    OwnBus bus;
    // Declared before the two listeners, which hold a reference to it, and before the connections,
    // which are destroyed first and so end while the log and the bus still exist.
    QStringList log;
    Listener first{log, QStringLiteral("first")};
    Listener last{log, QStringLiteral("last")};
    std::vector<platform::ScopedConnection> connections;
};

TEST_F(EventDispatchTest, OneSharedBusThatStartsUnfrozen)
{
    EXPECT_EQ(&EventDispatch::getInstance(), &EventDispatch::getInstance());
    EXPECT_FALSE(EventDispatch::getInstance().freeze());
    EXPECT_NE(static_cast<EventDispatch*>(&bus), &EventDispatch::getInstance());
}

TEST_F(EventDispatchTest, DeliversToEveryListenerInRegistrationOrderBeforeReturning)
{
    listenInOrder(calendar::ControlEvent::GRID_SHOW_END);
    // A listener for another type on the same object; it must stay silent, so the log below has
    // three entries and not four.
    bus.addEventListener(calendar::CalendarDataEvent::REFRESH, &first, &Listener::heard);

    EXPECT_TRUE(bus.dispatchEvent(calendar::ControlEvent(calendar::ControlEvent::GRID_SHOW_END)));

    EXPECT_EQ(log, (QStringList{"first:gridShowEnd", "lambda:gridShowEnd", "last:gridShowEnd"}));
}

TEST_F(EventDispatchTest, AnEventSentByAListenerIsHandledBeforeTheOuterDispatchGoesOn)
{
    using calendar::CalendarDataEvent;
    using calendar::EditEvent;
    // Logs on both sides of the inner dispatch. A bus that queued nested events would put "save"
    // after "renew ends".
    connections.emplace_back(bus.on(CalendarDataEvent::RENEW_DATA, [this](Event&) {
        log << "renew begins";
        bus.dispatchEvent(EditEvent(EditEvent::CHANGE_DATA));
        log << "renew ends";
    }));
    connections.emplace_back(
        bus.on(CalendarDataEvent::RENEW_DATA, [this](Event&) { log << "second renew"; }));
    connections.emplace_back(bus.on(EditEvent::CHANGE_DATA, [this](Event&) { log << "save"; }));

    bus.dispatchEvent(CalendarDataEvent(CalendarDataEvent::RENEW_DATA, {}));

    EXPECT_EQ(log, (QStringList{"renew begins", "save", "renew ends", "second renew"}));
}

TEST_F(EventDispatchTest, FreezeSwallowsEveryEventAndSwallowedOnesAreNotReplayed)
{
    // Factories rather than events, because the list is walked twice and each pass needs a fresh
    // object of the right derived type.
    const std::vector<std::function<std::unique_ptr<Event>()>> events = {
        [] { return std::make_unique<calendar::ControlEvent>(calendar::ControlEvent::GRID_SHOW_END); },
        [] { return std::make_unique<calendar::EditEvent>(calendar::EditEvent::CHANGE_DATA); },
        [] { return std::make_unique<app::LocalFileEvent>(app::LocalFileEvent::OPEN_FILE); },
        [] { return std::make_unique<Event>(Event::RESIZE); },
    };
    // Four types with three listeners each make twelve subscriptions, any of which would leave a
    // trace in the log if the freeze let an event through.
    for (const auto& make : events)
        listenInOrder(make()->type());

    bus.setFreeze(true);
    for (const auto& make : events) {
        const std::unique_ptr<Event> event = make();
        EXPECT_FALSE(bus.dispatchEvent(*event)) << event->type().toStdString();
    }
    EXPECT_TRUE(log.isEmpty()) << log.join(' ').toStdString();

    bus.setFreeze(false);
    // One resize was swallowed above. If it had been kept for later, the three resize lines would
    // appear twice here.
    EXPECT_TRUE(bus.dispatchEvent(Event(Event::RESIZE)));
    EXPECT_EQ(log, (QStringList{"first:resize", "lambda:resize", "last:resize"}));
}

TEST_F(EventDispatchTest, NullEventIsRefusedAndPreventedDefaultIsReported)
{
    listenInOrder(app::LocalFileEvent::CHANGE_FILE);
    EXPECT_FALSE(bus.dispatchEvent(nullptr));
    EXPECT_TRUE(log.isEmpty());

    // Registered after the three logging listeners, so it is the fourth to hear the event.
    connections.emplace_back(bus.on(app::LocalFileEvent::CHANGE_FILE, [](Event& e) { e.preventDefault(); }));
    app::LocalFileEvent cancelable(app::LocalFileEvent::CHANGE_FILE, platform::Bubbles::No,
                                   platform::Cancelable::Yes);
    // False here does not mean undelivered: the three log entries show that the listeners ran, and
    // the result reports the prevented default.
    EXPECT_FALSE(bus.dispatchEvent(&cancelable));
    EXPECT_EQ(log.size(), 3);
}

TEST_F(EventDispatchTest, AccountEventsStayOnTheirOwnDispatcherWithItsOwnFreeze)
{
    EventDispatch& shared = EventDispatch::getInstance();
    // Held in a local because the shared bus outlives this test while the lambda captures the
    // fixture.
    const platform::ScopedConnection onShared =
        shared.on(app::UserEvent::INTO, [this](Event&) { log << "shared bus heard into"; });
    bus.addEventListener(app::UserEvent::INTO, &first, &Listener::heard);

    bus.dispatchEvent(app::UserEvent(app::UserEvent::INTO));
    EXPECT_EQ(log, QStringList{"first:into"});

    // Freezing the fixture's bus must leave the shared one open: the same event is then delivered
    // there and swallowed here, which adds exactly one line to the log.
    bus.setFreeze(true);
    EXPECT_FALSE(shared.freeze());
    EXPECT_TRUE(shared.dispatchEvent(app::UserEvent(app::UserEvent::INTO)));
    EXPECT_FALSE(bus.dispatchEvent(app::UserEvent(app::UserEvent::INTO)));
    EXPECT_EQ(log, (QStringList{"first:into", "shared bus heard into"}));
}

} // namespace
