/*
 * Checks the app's event classes without a stage: the texts of their type names, their copies,
 * their printed form and the flag an error event carries. Copying and printing run over one table,
 * copyCases, which hides each class behind functions that make an event, test its class and print
 * it. The last test sends one event object twice over a bus of its own.
 */
#include "app/view/events/CheckUpdateEvent.h"
#include "app/view/events/LocalFileEvent.h"
#include "app/view/events/UserEvent.h"
#include "calendar/events/EventDispatch.h"
#include "platform/core/ScopedConnection.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace app;
using platform::Bubbles;
using platform::Cancelable;
using platform::Event;

namespace {

// Listeners are matched by these texts, so a changed constant would part code that uses the
// constant from code that spells out the text.
TEST(AppEvents, TypeNamesHoldTheirTexts)
{
    struct Case
    {
        const QString& constant;
        const char* text;
    };
    const std::vector<Case> cases = {
        {LocalFileEvent::OPEN_FILE, "openFile"},
        {LocalFileEvent::CHANGE_FILE, "changeFile"},
        {LocalFileEvent::RENEW_NET_LIST, "renewNetList"},
        {CheckUpdateEvent::CHECK_COMPLETE, "checkComplete"},
        {CheckUpdateEvent::ERROR, "error"},
        {CheckUpdateEvent::START, "start"},
        {CheckUpdateEvent::LOAD_COMPLETE, "loadComplete"},
        {UserEvent::INTO, "into"},
        {UserEvent::EXIT, "exit"},
        {UserEvent::CHANGE, "change"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.constant, QString::fromLatin1(c.text));
}

// LocalFileEvent and UserEvent copy themselves and print their fields; both must keep their class.
struct CopyCase
{
    const char* className;
    std::function<std::unique_ptr<Event>(Bubbles, Cancelable)> make;
    std::function<bool(const Event&)> isOwnClass;
    // Casts without a check, so it may be given only events from the same case's make, or their
    // clones. Whether a clone really has that class is what isOwnClass finds out with a dynamic
    // cast.
    std::function<QString(const Event&)> text;
};

// A further event class is covered by both tests that use this table once it has an entry here,
// but the printing test also needs its text at the same index.
std::vector<CopyCase> copyCases()
{
    return {
        {"LocalFileEvent",
         [](Bubbles b, Cancelable c) {
             return std::make_unique<LocalFileEvent>(LocalFileEvent::OPEN_FILE, b, c);
         },
         [](const Event& e) { return dynamic_cast<const LocalFileEvent*>(&e) != nullptr; },
         [](const Event& e) { return static_cast<const LocalFileEvent&>(e).toString(); }},
        {"UserEvent",
         [](Bubbles b, Cancelable c) { return std::make_unique<UserEvent>(UserEvent::INTO, b, c); },
         [](const Event& e) { return dynamic_cast<const UserEvent*>(&e) != nullptr; },
         [](const Event& e) { return static_cast<const UserEvent&>(e).toString(); }},
    };
}

TEST(AppEvents, ACopyKeepsClassTypeAndFlags)
{
    for (const CopyCase& c : copyCases()) {
        // Each flag is set on its own once, so a clone that swapped the two or dropped one would
        // fail.
        for (const auto& [bubbles, cancelable] :
             std::vector<std::pair<Bubbles, Cancelable>>{{Bubbles::No, Cancelable::No},
                                                         {Bubbles::Yes, Cancelable::No},
                                                         {Bubbles::No, Cancelable::Yes}}) {
            const std::unique_ptr<Event> event = c.make(bubbles, cancelable);
            // Called through the base pointer, so a class that did not override clone would come
            // back as another type and fail the class check.
            const std::unique_ptr<Event> copy = event->clone();
            EXPECT_TRUE(c.isOwnClass(*copy)) << c.className;
            EXPECT_EQ(copy->type(), event->type()) << c.className;
            EXPECT_EQ(copy->bubbles(), bubbles == Bubbles::Yes) << c.className;
            EXPECT_EQ(copy->cancelable(), cancelable == Cancelable::Yes) << c.className;
        }
    }
}

TEST(AppEvents, TextFormNamesTheClassAndItsFields)
{
    const std::vector<QString> expected = {
        QStringLiteral("[LocalFileEvent type=\"openFile\" bubbles=true cancelable=false eventPhase=2]"),
        QStringLiteral("[UserEvent type=\"into\" bubbles=true cancelable=false eventPhase=2]"),
    };
    const std::vector<CopyCase> cases = copyCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::unique_ptr<Event> event = cases[i].make(Bubbles::Yes, Cancelable::No);
        EXPECT_EQ(cases[i].text(*event), expected[i]);
        // The clone must print the same text as its source, class name included.
        EXPECT_EQ(cases[i].text(*event->clone()), expected[i]);
    }
}

// The flag starts as true without being set, and sending the event again must not put it back to
// that default.
TEST(AppEvents, SyncEndFlagDefaultsToTrueAndSurvivesAResend)
{
    class OwnBus : public calendar::EventDispatch
    {
    };
    OwnBus bus;
    std::vector<bool> heard;
    // The handler stores the flag's value at the time of each call, so changing the event
    // afterwards does not alter what was heard.
    const platform::ScopedConnection listen = bus.on<CheckUpdateEvent>(
        CheckUpdateEvent::ERROR, [&](CheckUpdateEvent& e) { heard.push_back(e.senSever); });

    CheckUpdateEvent failed(CheckUpdateEvent::ERROR);
    bus.dispatchEvent(failed);
    // Changes the very object already sent, so the second entry shows what a resend carries: true
    // first, then false.
    failed.senSever = false;
    bus.dispatchEvent(failed);

    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

} // namespace
