/*
 * Scrolls masked strips of items through a PhScrollBar and checks the gesture rules: following the
 * finger, gliding on, springing back, paging and the events sent on the way. The fixture's build()
 * wires strip, scroller and mask under one owner, and dragBy() plays a whole gesture with a chosen
 * pause before the release. That pause decides the glide, and a position is final only once rest()
 * has let the settle run out. Two tests go further and render the stage, to see that scrolling
 * repaints nothing outside the view.
 */
#include "phone/ui/PhScrollBar.h"

#include "phone/event/TouchDragEvent.h"
#include "platform/core/Clock.h"
#include "platform/core/Make.h"
#include "platform/core/ScopedConnection.h"
#include "platform/core/Trace.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"
#include "support/HeadlessStageFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using phone::PhScrollBar;
using phone::TouchDragEvent;
using platform::Container;
using platform::Event;
using platform::Tween;
using Log = std::vector<std::string>;

namespace {

constexpr double kRow = 100;
constexpr double kViewWidth = 480;
constexpr double kViewHeight = 600;
// Where gestures start: on the content, inside the view.
constexpr double kPressX = 240;
constexpr double kPressY = 150;

// A strip of `count` items, each `size` long on the axis, the other way `across`.
std::shared_ptr<Container> strip(int count, bool horizontal = false, double size = kRow,
                                 double across = kViewWidth)
{
    // Items lie end to end, so the strip is count * size long: 20 rows of 100 give 2000 px.
    auto content = platform::make<Container>();
    for (int i = 0; i < count; ++i) {
        auto item = content->addChild(platform::make<Container>());
        item->graphics().beginFill(i % 2 ? 0xF7F5F0 : 0xFFFFFF);
        item->graphics().drawRect(0, 0, horizontal ? size : across, horizontal ? across : size);
        item->graphics().endFill();
        if (horizontal)
            item->setX(i * size);
        else
            item->setY(i * size);
    }
    return content;
}

// An owner that listens by member.
struct EndCounter : platform::Trackable
{
    void noteEnd(Event&) { ++ends; }
    int ends = 0;
};

// stage > owner > content (masked), scroller: a vertical 480 x 600 view by default.
class PhScrollBarTest : public HeadlessStageFixture
{
protected:
    void build(int rows, bool horizontal = false, double itemSize = kRow)
    {
        // The owner is kept from one build to the next. A test that builds again first empties it
        // and clears the listeners, or the old strip and scroller would stay beside the new ones.
        content = strip(rows, horizontal, itemSize);
        owner->addChild(content);
        scroller = platform::make<PhScrollBar>(nullptr, kViewWidth, kViewHeight);
        scroller->isHorizontal = horizontal;
        scroller->setTarget(content);
        owner->addChild(scroller);
        // maskShape() also puts the mask into the owner, which then has three children: content,
        // scroller and mask.
        content->setMask(scroller->maskShape());
        stage().addChild(owner);
        // Both events go into one log, so a test can compare their order as well as their number.
        for (const QString& type : {TouchDragEvent::TOUCH_END, TouchDragEvent::TOUCH_REVISE_END})
            listening.emplace_back(
                scroller->on(type, [this](Event& e) { log.push_back(e.type().toStdString()); }));
    }

    // A drag of the content by `by` on the axis (it follows from the first move), the release `hold`
    // ms after the last move.
    void dragBy(double by, double hold = 100)
    {
        const bool horizontal = scroller->isHorizontal;
        const QPointF start(kPressX, kPressY);
        const QPointF axis = horizontal ? QPointF(1, 0) : QPointF(0, 1);
        // This pixel starts the drag and is not part of the travel, so the content moves by
        // exactly `by`. For a drag of zero it points forwards.
        const QPointF first = start + axis * (by < 0 ? -1 : 1);
        headless().press(start.x(), start.y());
        headless().move(first.x(), first.y());
        for (int step = 1; step <= 4; ++step) {
            advance(10);
            const QPointF at = first + axis * (by * step / 4);
            headless().move(at.x(), at.y());
        }
        advance(hold);
        // The release falls where the last move ended, so it differs from that move only by the
        // time held.
        const QPointF end = first + axis * by;
        headless().release(end.x(), end.y());
    }

    double position() const { return scroller->isHorizontal ? content->x() : content->y(); }

    // Lets the settle run out.
    void rest() { advance(1000 * PhScrollBar::kSettleTime + 100); }

    // The component style sheet is not loaded: the scroller says so and draws its default bar.
    platform::TraceCapture quiet;
    std::shared_ptr<Container> owner = platform::make<Container>();
    std::shared_ptr<Container> content;
    std::shared_ptr<PhScrollBar> scroller;
    Log log;
    std::vector<platform::ScopedConnection> listening;
};

TEST_F(PhScrollBarTest, AReleaseSettlesAtABorderOrGlidesOnByItsInertia)
{
    struct Case
    {
        const char* name;
        int rows;
        double before; // a slow drag first, to leave the start
        double by;
        double hold;
        double rest;
        // Set when the release finds the content between 0 and -1400, where its end meets the
        // view's. A strip let go past either border, such as at -1420, springs back with touchEnd
        // alone, and so does a short one.
        bool reviseEnd;
    };
    // 20 rows: 2000 px in a 600 px view; the end rests 50 px inside the view at -1450.
    const std::vector<Case> cases = {
        {"short list dragged down", 3, 0, 150, 0, 0, false},
        {"short list dragged up", 3, 0, -150, 0, 0, false},
        {"pulled beyond the start", 20, 0, 120, 0, 0, false},
        {"pulled beyond the end", 20, -1200, -300, 200, -1450, false},
        {"between the end and its resting place", 20, -1200, -220, 200, -1450, false},
        {"flick, released at once", 20, 0, -300, 0, -700, true},
        {"released 40 ms after the last move", 20, 0, -300, 40, -500, true},
        {"released 79 ms after the last move", 20, 0, -300, 79, -305, true},
        {"released 80 ms after the last move", 20, 0, -300, 80, -300, true},
        {"released long after the last move", 20, 0, -300, 500, -300, true},
        {"flick downwards", 20, -800, 100, 0, -300, true},
        {"flick carried past the start", 20, -300, 100, 0, 0, true},
        {"flick carried past the end", 20, -1000, -100, 0, -1450, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.rows);
        if (c.before != 0) {
            // Held for 200 ms, this drag leaves no glide, so the measured one starts exactly at
            // `before`.
            dragBy(c.before, 200);
            rest();
        }
        // Drops the events of the preparing drag, so that only the measured one is compared.
        log.clear();
        dragBy(c.by, c.hold);
        const double released = position();
        EXPECT_EQ(released, c.before + c.by) << "the content followed the finger";
        advance(1000 * PhScrollBar::kSettleTime - 20);
        EXPECT_EQ(log, (Log{"touchEnd"})) << "still settling";
        rest();
        EXPECT_EQ(position(), c.rest);
        EXPECT_EQ(log, c.reviseEnd ? (Log{"touchEnd", "touchReviseEnd"}) : (Log{"touchEnd"}));
        // Despite its name, speed holds the milliseconds between the last move and the release, so
        // a larger value means a shorter glide.
        EXPECT_EQ(scroller->speed, unsigned(c.hold));
        stage().removeChild(*owner);
        owner->removeChildren();
        listening.clear();
    }
}

TEST_F(PhScrollBarTest, ATouchDuringTheSettleStopsItWhereItIs)
{
    build(20);
    dragBy(-300, 0);
    advance(100);
    const double stopped = position();
    ASSERT_LT(stopped, -300) << "gliding";
    ASSERT_GT(stopped, -700);
    headless().press(kPressX, kPressY);
    advance(50);
    EXPECT_LT(position(), stopped) << "a press alone does not stop it";
    const double touched = position();
    // The first move is what stops the glide. It does not shift the content itself; only the 30 px
    // that follow do.
    headless().move(kPressX, kPressY + 1);
    rest();
    EXPECT_EQ(position(), touched);
    headless().move(kPressX, kPressY + 31);
    // A pause well over 80 ms, so that the second release adds no glide of its own.
    advance(200);
    headless().release(kPressX, kPressY + 31);
    rest();
    EXPECT_EQ(position(), touched + 30);
    EXPECT_EQ(log, (Log{"touchEnd", "touchEnd", "touchReviseEnd"})) << "none for the glide cut short";
}

TEST_F(PhScrollBarTest, OwnersHearTheEndBeforeTheScrollerSettles)
{
    build(20);
    // Starts as true, so the check below also fails if the probe is never called.
    bool settling = true;
    EndCounter counter;
    scroller->addEventListener(TouchDragEvent::TOUCH_END, &counter, &EndCounter::noteEnd);
    const platform::ScopedConnection probe =
        scroller->on(TouchDragEvent::TOUCH_END, [&](Event&) { settling = Tween::isTweening(content.get()); });
    dragBy(-300, 0);
    EXPECT_FALSE(settling);
    EXPECT_EQ(counter.ends, 1);
    // Takes away the member listener alone; the connected ones go on hearing the event, and the
    // second drag leaves the counter at 1.
    scroller->removeEventListener(TouchDragEvent::TOUCH_END, &counter, &EndCounter::noteEnd);
    EXPECT_TRUE(scroller->hasEventListener(TouchDragEvent::TOUCH_END)) << "the probe's";
    rest();
    dragBy(-100);
    rest();
    EXPECT_EQ(counter.ends, 1);
}

TEST_F(PhScrollBarTest, TheBarShowsWhileTheFingerIsDownAndFadesAfter)
{
    build(20);
    // The bar is the scroller's first child, kept there at alpha 0 while nothing is dragged.
    const auto bar = std::dynamic_pointer_cast<platform::Shape>(scroller->getChildAt(0));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->alpha(), 0);
    headless().press(kPressX, kPressY);
    headless().move(kPressX, kPressY - 1);
    headless().move(kPressX, kPressY - 301);
    // 600 / 2000 of the view; the default style (no sheet): 5 px thick at the view's right edge.
    EXPECT_EQ(bar->alpha(), 1);
    EXPECT_EQ(bar->height(), 180);
    EXPECT_EQ(bar->x(), kViewWidth - 5);
    // The content has gone 300 px of its 1400 px range, so the bar goes the same share of its free
    // 420 px: 90.
    EXPECT_EQ(bar->y(), 300 * (600 - 180) / (2000 - 600));
    headless().move(kPressX, kPressY + 300);
    EXPECT_EQ(bar->y(), 0) << "held at the top when pulled beyond the start";
    headless().release(kPressX, kPressY + 300);
    advance(1000 * PhScrollBar::kSettleTime);
    EXPECT_EQ(bar->alpha(), 0);
}

TEST_F(PhScrollBarTest, WhetherTheContentCanBeDraggedAtAll)
{
    struct Case
    {
        const char* name;
        int rows;
        bool enabled;
        bool smallScrollEnabled;
        bool moves;
    };
    // Three rows make 300 px, shorter than the 600 px view. Six rows match it exactly and no
    // longer count as small.
    const std::vector<Case> cases = {
        {"short list", 3, true, true, true},
        {"short list, small scrolling off", 3, true, false, false},
        {"as long as the view, small scrolling off", 6, true, false, true},
        {"disabled", 20, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.rows);
        // Both flags are changed after the target was given, so they have to be read when the
        // touch arrives.
        scroller->enabled = c.enabled;
        scroller->smallScrollEnabled = c.smallScrollEnabled;
        headless().press(kPressX, kPressY);
        headless().move(kPressX, kPressY + 1);
        headless().move(kPressX, kPressY + 51);
        EXPECT_EQ(position(), c.moves ? 50 : 0);
        headless().release(kPressX, kPressY + 51);
        rest();
        // Strips that moved were pulled 50 px beyond the start, so they spring back to it.
        EXPECT_EQ(position(), 0);
        stage().removeChild(*owner);
        owner->removeChildren();
        listening.clear();
    }
}

TEST_F(PhScrollBarTest, TheMaskIsTheViewAtTheStartPoint)
{
    // Wired by hand and not through build(), because the content has to stand at 120 before the
    // scroller gets it.
    content = strip(20);
    content->setY(120);
    owner->addChild(content);
    scroller = platform::make<PhScrollBar>(content, kViewWidth, kViewHeight);
    // Moves the view and the resting place down by 120 px, to where the content stands.
    scroller->startPoint = 120;
    owner->addChild(scroller);
    const auto mask = scroller->maskShape();
    EXPECT_EQ(mask, scroller->maskShape()) << "made once";
    EXPECT_EQ(mask->parent(), owner.get());
    EXPECT_EQ(mask->getRect(owner.get()), QRectF(0, 120, kViewWidth, kViewHeight));
    EXPECT_EQ(scroller->y(), 120);
    scroller->setHeight(400);
    EXPECT_EQ(mask->getRect(owner.get()), QRectF(0, 120, kViewWidth, 400));
    EXPECT_EQ(scroller->height(), 400);

    // It installs when the content reaches the stage, and rests at the start point.
    content->setMask(mask);
    stage().addChild(owner);
    // The press at 150 still lies inside the view, now 120 to 520. The pull goes beyond the start
    // and so returns to 120, not to 0.
    dragBy(60, 0);
    rest();
    EXPECT_EQ(position(), 120);
}

TEST_F(PhScrollBarTest, DisposeLetsTheContentGoOnceAndForAll)
{
    build(20);
    headless().press(kPressX, kPressY);
    headless().move(kPressX, kPressY - 1);
    headless().move(kPressX, kPressY - 101);
    ASSERT_EQ(position(), -100);
    // Called with the finger still down, to show that a drag in progress ends where it is and the
    // later moves are ignored.
    scroller->dispose();
    headless().move(kPressX, kPressY - 201);
    headless().release(kPressX, kPressY - 201);
    EXPECT_EQ(position(), -100) << "the drag under way stopped";
    EXPECT_EQ(owner->numChildren(), 2) << "the mask left";
    EXPECT_EQ(scroller->target(), nullptr);
    // A second call has to be harmless, with the target already gone.
    scroller->dispose();

    log.clear();
    dragBy(-200, 0);
    rest();
    EXPECT_EQ(position(), -100);
    EXPECT_TRUE(log.empty()) << "the content is no longer followed";
}

// A pager: pages of the view's width, one page per release.
TEST_F(PhScrollBarTest, PagingMovesOnePageAndAPartialLastPageRestsAtTheEnd)
{
    build(5, true, 240); // two and a half pages
    scroller->limitItem = kViewWidth;
    // With free dragging a page turns by the direction of the drag, however short: even 1 px is
    // enough.
    scroller->freeDrag = true;
    // 1200 / 480 = 2.5 gives 2, which is also the index of the half page at the end.
    ASSERT_EQ(scroller->pageAll(), 2u);
    struct Step
    {
        double by;
        double hold;
        unsigned selIndex;
        double rest;
    };
    // Page 2 would start at -960, but the end rests at 480 - 1200 - 50 = -770. The last step has
    // no travel beyond the forward pixel that starts its drag, and it turns back from page 1 to
    // page 0.
    const std::vector<Step> steps = {
        {-60, 200, 1, -480}, {-60, 200, 2, -770}, {100, 200, 1, -480},
        {60, 200, 0, 0},     {-1, 200, 1, -480},  {0, 200, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "by " << s.by << " to page " << s.selIndex);
        dragBy(s.by, s.hold);
        rest();
        EXPECT_EQ(scroller->selIndex(), s.selIndex);
        EXPECT_EQ(position(), s.rest);
    }
}

TEST_F(PhScrollBarTest, WritingTheIndexGlidesToTheItem)
{
    build(20);
    scroller->limitItem = kRow;
    scroller->setSelIndex(7);
    rest();
    // Half the view holds 600 / 100 / 2 = 3 rows, so row 7 is brought to 300 px by scrolling to
    // -400.
    EXPECT_EQ(position(), -(7 - 3) * kRow) << "in the middle of the view";
    EXPECT_TRUE(log.empty());
    // Centring row 19 would need -(19 - 3) * 100 = -1600, past the resting place of the end.
    scroller->setSelIndex(19);
    rest();
    EXPECT_EQ(position(), -1450) << "not beyond the end";

    scroller->setSelIndex(7);
    rest();
    // From -400 the drag leads to -330, nearer to row 6 at -300 than to row 7. Without free
    // dragging it is distance that decides.
    dragBy(70, 200);
    rest();
    EXPECT_EQ(scroller->selIndex(), 6u) << "a release snaps to the item nearest the middle";
    EXPECT_EQ(position(), -300);
}

TEST_F(PhScrollBarTest, FramesRepaintOnlyTheViewAndAnIdleStageNothing)
{
    build(200);
    // Stands 20 px below the view, clear of its one-pixel margin, where the long strip runs on
    // behind the mask. A repaint that spilled over would touch it.
    const auto footer = stage().addChild(strip(1));
    footer->setY(kViewHeight + 20);
    platform::Renderer renderer;
    // Paints everything once, so the frames that follow report only what changed.
    renderer.render(stage());
    // The view, and the pixel around it that smoothing reaches.
    const QRegion view(QRect(-1, -1, int(kViewWidth) + 2, int(kViewHeight) + 2));
    const auto frame = [&] {
        platform::Clock::advance(1000.0 / 60);
        stage().frame();
        return renderer.render(stage());
    };
    const auto withinView = [&](const QRegion& area) { return (area - view).isEmpty(); };

    headless().press(kPressX, kPressY);
    headless().move(kPressX, kPressY - 1);
    for (int i = 1; i <= 10; ++i) {
        headless().move(kPressX, kPressY - 1 - 25 * i);
        const QRegion area = frame();
        EXPECT_FALSE(area.isEmpty());
        EXPECT_TRUE(withinView(area)) << i;
    }
    EXPECT_TRUE(frame().isEmpty()) << "the finger held still";
    EXPECT_FALSE(stage().needsFrame());
    headless().release(kPressX, kPressY - 251);
    int frames = 0;
    // Runs on while a frame is wanted or a tween is alive, for at most a second of frames.
    while (stage().needsFrame() || Tween::active()) {
        ASSERT_LT(++frames, 60) << "settled within the settle time";
        EXPECT_TRUE(withinView(frame()));
    }
    // The pause before the release is made of the two frames run since the last move, about 33 ms,
    // so the glide is worked out from the recorded speed instead of a fixed number.
    EXPECT_EQ(position(), -250 - (80 - double(scroller->speed)) * 5);
    EXPECT_TRUE(frame().isEmpty());
    stage().removeChild(*footer);
}

} // namespace
