/*
 * Plays presses, moves and releases on a headless stage and checks the events, drag distance,
 * speed and click handling of a TouchDragControl. The fixture puts a row inside a panel, attaches
 * the control to the panel and writes the control's events and the row's clicks into one log, so
 * that a test can compare their order as a list. The tests step the time with advance(), which the
 * speed checks rely on. Within a test the log is cleared before the next gesture is judged.
 */
#include "phone/ui/TouchDragControl.h"

#include "phone/event/TouchDragEvent.h"
#include "platform/core/Clock.h"
#include "platform/core/Make.h"
#include "platform/core/ScopedConnection.h"
#include "platform/core/Trace.h"
#include "platform/display/Graphics.h"
#include "platform/text/TextField.h"
#include "support/HeadlessStageFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using phone::TouchDragControl;
using phone::TouchDragEvent;
using platform::Container;
using platform::Event;
using Log = std::vector<std::string>;

namespace {

// The rectangle is drawn from the container's own origin, so x and y place the box while w and h
// give the area a press can hit.
std::shared_ptr<Container> box(double x, double y, double w, double h)
{
    auto container = platform::make<Container>();
    container->setX(x);
    container->setY(y);
    container->graphics().beginFill(0xFFFFFF);
    container->graphics().drawRect(0, 0, w, h);
    container->graphics().endFill();
    return container;
}

// stage > panel (0, 0, 300 x 300, the target) > row (0, 0, 200 x 100)
class TouchDragControlTest : public HeadlessStageFixture
{
protected:
    TouchDragControlTest()
    {
        stage().addChild(panel);
        panel->addChild(row);
        for (const QString& type :
             {TouchDragEvent::TOUCH_BEGIN, TouchDragEvent::TOUCH_MOVE, TouchDragEvent::TOUCH_END})
            listening.emplace_back(
                control.on(type, [this](Event& e) { log.push_back(e.type().toStdString()); }));
        // Clicks are heard on the row, not on the panel, so a missing "click" shows that the
        // panel's children were cut off from input when the release came.
        listening.emplace_back(row->on(Event::CLICK, [this](Event&) { log.push_back("click"); }));
    }

    // A press at (50, 50), its first move 2 px on, then moves by each offset from that first move, and
    // the release where the last move went.
    void gesture(const std::vector<QPointF>& offsets, double msBetween = 10)
    {
        const QPointF first(52, 50);
        headless().press(50, 50);
        advance(msBetween);
        headless().move(first.x(), first.y());
        QPointF at = first;
        for (const QPointF& offset : offsets) {
            advance(msBetween);
            // Offsets do not add up: (5, 0) followed by (30, -40) goes to (57, 50) and then to
            // (82, 10). Without offsets the release stays at (52, 50).
            at = first + offset;
            headless().move(at.x(), at.y());
        }
        headless().release(at.x(), at.y());
    }

    std::shared_ptr<Container> panel = box(0, 0, 300, 300);
    std::shared_ptr<Container> row = box(0, 0, 200, 100);
    // Declared after the panel because it is built from it. The connections come last, so they are
    // destroyed first, while the log and the control their handlers work with still exist.
    TouchDragControl control{panel};
    Log log;
    std::vector<platform::ScopedConnection> listening;
};

TEST_F(TouchDragControlTest, GesturesBeginAtTheFirstMoveAndEndAtTheRelease)
{
    headless().press(50, 50);
    headless().release(50, 50);
    // A touchEnd can come without a touchBegin before it, so a listener must not count on the
    // pair.
    EXPECT_EQ(log, (Log{"touchEnd", "click"})) << "a press without a move";

    log.clear();
    gesture({QPointF(5, 0), QPointF(30, -40)});
    // No click follows, because the second offset lies beyond the drag limit; the empty gesture
    // further down keeps its click.
    EXPECT_EQ(log, (Log{"touchBegin", "touchMove", "touchMove", "touchEnd"}));
    EXPECT_EQ(control.startPoing, QPointF(52, 50)) << "the first move's position, not the press's";
    EXPECT_EQ(control.dragPoint, QPointF(30, -40));

    log.clear();
    gesture({});
    EXPECT_EQ(log, (Log{"touchBegin", "touchEnd", "click"}));
    EXPECT_EQ(control.dragPoint, QPointF(0, 0)) << "set back at each first move";

    // Moves and the release far outside the target still belong to the gesture.
    log.clear();
    gesture({QPointF(400, 600)});
    EXPECT_EQ(log, (Log{"touchBegin", "touchMove", "touchEnd"}));
    EXPECT_EQ(control.dragPoint, QPointF(400, 600));
}

TEST_F(TouchDragControlTest, WithoutTheUseOfMovesOnlyTheBeginAndTheEndAreReported)
{
    // The fixture's control lets go of the panel, so it neither reports this gesture nor switches
    // input off. Only the row's clicks can still reach the log.
    control.clearEvent();
    TouchDragControl beginAndEnd(row, TouchDragControl::UseMove::No);
    Log heard;
    std::vector<platform::ScopedConnection> heardBy;
    for (const QString& type :
         {TouchDragEvent::TOUCH_BEGIN, TouchDragEvent::TOUCH_MOVE, TouchDragEvent::TOUCH_END})
        heardBy.emplace_back(
            beginAndEnd.on(type, [&heard](Event& e) { heard.push_back(e.type().toStdString()); }));
    gesture({QPointF(40, 0), QPointF(80, 0)});
    EXPECT_EQ(heard, (Log{"touchBegin", "touchEnd"}));
    // The moves went as far as 80 px, yet dragPoint stays at zero: without the use of moves the
    // distance is not followed either.
    EXPECT_EQ(beginAndEnd.dragPoint, QPointF(0, 0));
    EXPECT_EQ(log.back(), "click") << "nor is the row's input switched off";
}

// Only a drag of more than 10 px from the first move takes the clicks inside the target away.
TEST_F(TouchDragControlTest, ADragOfMoreThanTenPixelsEndsInNoClick)
{
    struct Case
    {
        QPointF offset;
        bool clicks;
    };
    // The axes are judged one by one, not by the straight distance: (-10, 10) is about 14 px away
    // and still clicks, while 11 px along either axis is enough to lose the click.
    const std::vector<Case> cases = {
        {QPointF(10, 0), true},  {QPointF(0, -10), true},  {QPointF(-10, 10), true}, {QPointF(11, 0), false},
        {QPointF(0, 11), false}, {QPointF(-11, 0), false}, {QPointF(3, -11), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x() << "," << c.offset.y());
        log.clear();
        bool inputWhenMoved = true;
        // The probe looks at the panel's input from inside the touchMove handler, since after the
        // release it is already given back. The connection is scoped to the loop body, so the next
        // case starts without it.
        const platform::ScopedConnection probe = control.on(TouchDragEvent::TOUCH_MOVE, [&](Event&) {
            inputWhenMoved = panel->mouseEnabled() && panel->mouseChildren();
        });
        gesture({c.offset});
        EXPECT_EQ(inputWhenMoved, c.clicks) << "switched before touchMove";
        EXPECT_EQ(log.back() == "click", c.clicks);
        EXPECT_TRUE(panel->mouseEnabled() && panel->mouseChildren()) << "given back at the release";
    }
    // A drag that went far and came back still ends in no click.
    log.clear();
    // The second move is back at the first one's position, so only the earlier 30 px can be the
    // reason for the missing click. Once taken, the input stays away until the release.
    gesture({QPointF(30, 0), QPointF(0, 0)});
    EXPECT_NE(log.back(), "click");
}

// The release gives the target the input it had before the press, not input it never took.
TEST_F(TouchDragControlTest, TheReleaseGivesBackTheInputOfBeforeThePress)
{
    struct Case
    {
        bool mouseEnabled;
        bool mouseChildren;
    };
    // With mouseEnabled off the press still arrives by way of the row, and with mouseChildren off
    // the panel takes it itself. Both off is not among the cases, as the press has to reach the
    // target for the check to mean anything.
    for (const Case& c : {Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << c.mouseEnabled << c.mouseChildren);
        panel->setMouseEnabled(c.mouseEnabled);
        panel->setMouseChildren(c.mouseChildren);
        log.clear();
        gesture({QPointF(40, 0)});
        EXPECT_EQ(log.back(), "touchEnd") << "the press reached the target";
        EXPECT_EQ(panel->mouseEnabled(), c.mouseEnabled);
        EXPECT_EQ(panel->mouseChildren(), c.mouseChildren);
    }
}

TEST_F(TouchDragControlTest, SpeedIsTheTimeFromTheLastTimedMoveToTheRelease)
{
    const auto release = [&](double afterLastMove) {
        headless().press(50, 50);
        headless().move(52, 50);
        advance(10);
        // This second move is the timed one. The 10 ms before it do not count: with a pause of 30
        // ms before the release, speed is 30, not 40.
        headless().move(90, 50);
        advance(afterLastMove);
        headless().release(90, 50);
        return control.speed;
    };
    for (const int ms : {0, 30, 80, 250})
        EXPECT_EQ(release(ms), ms);

    // Right after a quick gesture, one that has no timed move of its own never borrows its time.
    release(0);
    advance(5);
    gesture({}, 5);
    EXPECT_EQ(control.speed, TouchDragControl::kNoTimedMove) << "a single move";
    release(0);
    advance(5);
    headless().tap(50, 50);
    EXPECT_EQ(control.speed, TouchDragControl::kNoTimedMove) << "a press without a move";
}

TEST_F(TouchDragControlTest, AGestureCutShortEndsSilentlyAndGivesTheInputBack)
{
    struct Case
    {
        const char* name;
        std::function<void()> cut;
        // Whether the control still listens to the panel after the cut. Taking the panel off the
        // stage ends the gesture but not the attachment; the other two cases end both.
        bool stillAttached;
    };
    const std::vector<Case> cases = {
        {"target removed", [this] { stage().removeChild(*panel); }, true},
        {"control let go", [this] { control.clearEvent(); }, false},
        {"control given another target", [this] { control.setTarget(box(0, 0, 10, 10)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Attached anew for each case, because an earlier cut may have let the panel go.
        control.setTarget(panel);
        log.clear();
        headless().press(50, 50);
        headless().move(52, 50);
        headless().move(90, 50);
        // The drag of 38 px must have taken the input by now, or finding it given back after the
        // cut would prove nothing.
        ASSERT_FALSE(panel->mouseChildren());
        c.cut();
        // The finger goes on after the cut. Neither this move nor the release may add to the log,
        // not even a touchEnd.
        headless().move(100, 50);
        headless().release(100, 50);
        EXPECT_EQ(log, (Log{"touchBegin", "touchMove"}));
        EXPECT_TRUE(panel->mouseEnabled() && panel->mouseChildren());

        // Only the first case takes the panel off the stage; the tap below needs it there again.
        if (!panel->stage())
            stage().addChild(panel);
        log.clear();
        headless().tap(50, 50);
        EXPECT_EQ(log, c.stillAttached ? (Log{"touchEnd", "click"}) : (Log{"click"}));
    }
}

TEST_F(TouchDragControlTest, WithProxyDisopseTheControlLetsGoOfATargetThatLeftTheStage)
{
    TouchDragControl leaving;
    leaving.setProxyDisopse(true);
    leaving.setTarget(row);
    // Taken off and put straight back, so a null target shows that the control let go at the
    // removal and did not take the row up again on its return.
    panel->removeChild(*row);
    panel->addChild(row);
    EXPECT_EQ(leaving.target(), nullptr);

    control.setTarget(row);
    panel->removeChild(*row);
    panel->addChild(row);
    EXPECT_EQ(control.target(), row) << "off by default";
}

TEST_F(TouchDragControlTest, ATargetThatIsNoSpriteIsWarnedOfAndKeepsItsInput)
{
    const auto field = platform::make<platform::TextField>();
    field->setWidth(200);
    field->setHeight(100);
    // Added after the panel and covering (50, 50), the field lies on top and receives the gesture
    // in place of the row.
    stage().addChild(field);
    platform::TraceCapture trace;
    control.setTarget(field);
    EXPECT_EQ(trace.lines(), QStringList{QStringLiteral("传入对象非Sprite子类，部份功能将失效")});
    log.clear();
    gesture({QPointF(50, 0)});
    EXPECT_EQ(log, (Log{"touchBegin", "touchMove", "touchEnd"}));
    // A drag of 50 px would have switched a sprite's input off; for this target the events are
    // reported but its input is left alone.
    EXPECT_TRUE(field->mouseEnabled());
    stage().removeChild(*field);
}

} // namespace
