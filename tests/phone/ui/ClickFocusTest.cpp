/*
 * Checks how a press on a sprite is sorted into focus, click, long click or loss, by how long it
 * lasts and whether it moves. The classifier sends its events on the sprite, so the fixture
 * listens there and logs each with the milliseconds since press(). Time is moved by advance(),
 * which makes the logged times exact. The later tests cut the classifier off in the middle of a
 * press: by clear(), by a drag that takes the sprite, or by the sprite's end.
 */
#include "phone/ui/ClickFocus.h"

#include "phone/ui/TouchDragControl.h"
#include "platform/core/Clock.h"
#include "platform/core/Make.h"
#include "platform/core/ScopedConnection.h"
#include "platform/display/Graphics.h"
#include "support/HeadlessStageFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using phone::ClickFocus;
using platform::Container;
using platform::Event;
using Log = std::vector<std::string>;

namespace {

class ClickFocusTest : public HeadlessStageFixture
{
protected:
    ClickFocusTest()
    {
        // The filled square gives the sprite an area to hit; the presses at 60, 60 land inside it.
        tile->graphics().beginFill(0xFFFFFF);
        tile->graphics().drawRect(0, 0, 128, 128);
        tile->graphics().endFill();
        stage().addChild(tile);
        // Heard on the sprite, where the events go.
        for (const QString& type :
             {ClickFocus::FOCUS, ClickFocus::CLICK, ClickFocus::CLICK_LONG, ClickFocus::EVENT_LOSE})
            listening.emplace_back(tile->on(type, [this](Event& e) {
                log.push_back(std::to_string(int(platform::Clock::now() - pressedAt)) + ' ' +
                              e.type().toStdString());
            }));
    }

    void press()
    {
        // Taken before the press is sent, so an event sent by the press itself would read 0.
        pressedAt = platform::Clock::now();
        headless().press(60, 60);
    }

    std::shared_ptr<Container> tile = platform::make<Container>();
    // Declared after the tile because members are initialised in that order and the classifier
    // needs the sprite.
    ClickFocus focus{tile};
    double pressedAt = 0;
    Log log;
    std::vector<platform::ScopedConnection> listening;
};

TEST_F(ClickFocusTest, APressIsClassifiedByItsLengthAndByMoves)
{
    struct Case
    {
        const char* name;
        std::function<void()> steps;
        Log events;
    };
    const auto hold = [this](double ms) { return [this, ms] { advance(ms); }; };
    const auto release = [this] { headless().release(60, 60); };
    const auto move = [this] { headless().move(61, 60); };
    // Joins steps into one function that runs them left to right; the steps are copied, so the
    // result can be kept in the table.
    const auto then = [](auto... steps) { return [=] { (steps(), ...); }; };
    // Focus comes at 100 ms or at an earlier release. After an early release the click follows 500
    // ms later, as 50 gives 550; from 100 ms on it comes with the release. At 1000 ms the long
    // click fires without a release, and the release then adds nothing.
    const std::vector<Case> cases = {
        {"release at once", then(release, hold(1000)), {"0 focus", "500 clickFocus"}},
        {"release at 50 ms", then(hold(50), release, hold(1000)), {"50 focus", "550 clickFocus"}},
        {"release at 99 ms", then(hold(99), release, hold(1000)), {"99 focus", "599 clickFocus"}},
        {"release at 100 ms", then(hold(100), release, hold(1000)), {"100 focus", "100 clickFocus"}},
        {"release at 999 ms", then(hold(999), release, hold(1000)), {"100 focus", "999 clickFocus"}},
        {"held 1.5 s", then(hold(1500), release, hold(1000)), {"100 focus", "1000 clickLong"}},
        {"a 1 px move at once", then(move, hold(300), release, hold(1000)), {"0 eventLose"}},
        {"a move after the focus",
         then(hold(200), move, release, hold(1000)),
         {"100 focus", "200 eventLose"}},
        {"a move after the long click",
         then(hold(1200), move, release),
         {"100 focus", "1000 clickLong", "1200 eventLose"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one sprite and classifier, so the wait that ends most of them lets a
        // delayed click arrive before the next press.
        log.clear();
        press();
        c.steps();
        EXPECT_EQ(log, c.events);
    }
}

TEST_F(ClickFocusTest, ListenersOnTheClassifierAreTheSpritesOwn)
{
    int clicks = 0;
    const platform::ScopedConnection counting = focus.on(ClickFocus::CLICK, [&](Event&) { ++clicks; });
    EXPECT_TRUE(tile->hasEventListener(ClickFocus::CLICK));
    EXPECT_TRUE(focus.hasEventListener(ClickFocus::FOCUS));
    EXPECT_TRUE(focus.dispatchEvent(Event(ClickFocus::CLICK)));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.size(), 1u) << "sent on the sprite";

    focus.clear();
    EXPECT_FALSE(focus.dispatchEvent(Event(ClickFocus::CLICK))) << "nothing to send it on";
    EXPECT_FALSE(focus.hasEventListener(ClickFocus::CLICK));
    EXPECT_FALSE(focus.on(ClickFocus::CLICK, [](Event&) {}).connected());
}

TEST_F(ClickFocusTest, AfterClearNeitherThePressNorALateClickIsHeard)
{
    press();
    headless().release(60, 60);
    // The click is still pending here, due at 500 ms, and clear() drops it.
    focus.clear();
    advance(1000);
    EXPECT_EQ(log, (Log{"0 focus"}));

    log.clear();
    press();
    advance(1500);
    headless().release(60, 60);
    // The fixture still listens on the sprite, so an empty log means nothing was sent.
    EXPECT_TRUE(log.empty());
}

TEST_F(ClickFocusTest, APressWhoseSpriteADragHasTakenEndsAtTheNextTick)
{
    phone::TouchDragControl drag(tile);
    press();
    advance(150);
    headless().move(62, 60);
    // By now the drag has switched off the sprite's mouseChildren, and the press is lost at 150,
    // before its long click.
    headless().move(80, 60);
    EXPECT_FALSE(tile->mouseChildren());
    headless().release(80, 60);
    EXPECT_EQ(log, (Log{"100 focus", "150 eventLose"}));

    // Input taken by something other than a move: the tick stops the press without a word.
    log.clear();
    press();
    advance(150);
    tile->setMouseChildren(false);
    // Long enough to pass 1000 ms, where a press still running would log a long click.
    advance(1500);
    headless().release(60, 60);
    tile->setMouseChildren(true);
    EXPECT_EQ(log, (Log{"100 focus"}));
}

TEST_F(ClickFocusTest, AClassifierOutlivingItsSpriteIsInert)
{
    auto lone = platform::make<Container>();
    ClickFocus orphan(lone);
    lone.reset();
    EXPECT_FALSE(orphan.dispatchEvent(Event(ClickFocus::FOCUS)));
    orphan.clear();
}

} // namespace
