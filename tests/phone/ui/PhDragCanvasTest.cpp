/*
 * Pulls a full-screen drawer up and down on a headless stage and checks where it comes to rest,
 * whether it counts as open, and how often its completion hook runs. A subclass counts the hook,
 * and pull() plays press, move and release over a given time. The release decides between open and
 * collapsed, isShow changes right then, and the hook follows when the glide ends, or at once if
 * there is nothing to glide. Tests therefore look once straight after the release and again after
 * 610 ms.
 */
#include "phone/ui/PhDragCanvas.h"

#include "phone/screen/ScreenFixture.h"
#include "platform/core/Make.h"
#include "platform/display/Graphics.h"
#include "platform/testing/HeadlessStage.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tween.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using phone::PhDragCanvas;

namespace {

// The headless stage is 800 high; the strip 70: the drawer rests collapsed at y 730.
constexpr double kCollapsed = 730;
// Half of the width of 480.
constexpr double kPressX = 240;

// A drawer that covers the screen, with its hook counted.
class CountingDrawer : public PhDragCanvas
{
public:
    using PhDragCanvas::PhDragCanvas;
    using PhDragCanvas::setShow;

    int completes = 0;

protected:
    // The base runs its own init() first; the shape is then drawn from the drawer's top edge and
    // fills the screen when y is 0.
    void init() override
    {
        PhDragCanvas::init();
        graphics().beginFill(0xFFFFFF);
        graphics().drawRoundRect(0, 0, 480, 800, 16, 16);
        graphics().endFill();
    }
    void activeComplete() override { ++completes; }
};

class PhDragCanvasTest : public ScreenFixture
{
protected:
    std::shared_ptr<CountingDrawer> drawer(bool open = false)
    {
        auto made = platform::make<CountingDrawer>();
        stage().addChild(made);
        if (open) {
            // The opening glide ends within these 700 ms and runs the hook, so the count is put
            // back to 0 and a test counts only its own changes.
            made->setShowPage(true);
            advance(700);
            made->completes = 0;
        }
        return made;
    }

    // Takes the drawer at a point on it and moves it by dy: the drag follows from the first move.
    void pull(const PhDragCanvas& d, double dy, double ms = 300, double at = 30)
    {
        // The first move of one pixel only starts the drag, so the drawer travels exactly dy. A
        // collapsed drawer pulled by −50 is pressed at 760, moved to 759 and then to 709, and
        // stands at 730 − 50 = 680. The default of 30 lies within the strip of 70.
        const double y = d.y() + at;
        headless().press(kPressX, y);
        headless().move(kPressX, y + (dy < 0 ? -1 : 1));
        advance(ms / 2);
        headless().move(kPressX, y + (dy < 0 ? -1 : 1) + dy);
        advance(ms / 2);
        headless().release(kPressX, y + (dy < 0 ? -1 : 1) + dy);
    }
};

TEST_F(PhDragCanvasTest, AReleaseOpensOrCollapsesByFiftyPixels)
{
    struct Case
    {
        const char* name;
        bool open;
        double pull;
        bool opensAfter;
        double restsAt;
        bool glides;
    };
    // Collapsed, a pull of 50 is enough to open; open, it takes more than 50 to collapse. Pulls of
    // 2000 run into the bounds 0 and 730. At 730 the drawer is already at its resting place and no
    // glide starts, while at the top one still runs.
    const Case cases[] = {
        {"open, down 50: back open", true, 50, true, 0, true},
        {"open, down 51: collapses", true, 51, false, kCollapsed, true},
        {"open, all the way down: collapses at once", true, 2000, false, kCollapsed, false},
        {"collapsed, up 50: opens", false, -50, true, 0, true},
        {"collapsed, up 49: springs back", false, -49, false, kCollapsed, true},
        {"collapsed, up to the top: opens", false, -2000, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = drawer(c.open);
        pull(*d, c.pull);
        EXPECT_EQ(d->isShow, c.opensAfter) << "set as the glide starts";
        EXPECT_GE(d->y(), 0) << "the drag is bounded";
        EXPECT_LE(d->y(), kCollapsed);
        // Without a glide the hook has already run inside the release.
        EXPECT_EQ(d->completes, c.glides ? 0 : 1);
        EXPECT_EQ(platform::Tween::isTweening(d.get()), c.glides);
        advance(610);
        EXPECT_EQ(d->y(), c.restsAt);
        EXPECT_EQ(d->isShow, c.opensAfter);
        EXPECT_EQ(d->completes, 1) << "the hook ends every change";
        stage().removeChild(*d);
    }
}

TEST_F(PhDragCanvasTest, ACollapseAtRestNeedsNoGlide)
{
    const auto d = drawer();
    // A press and release without a move still ends in the hook, although the drawer has not
    // moved.
    headless().press(kPressX, kCollapsed + 30);
    headless().release(kPressX, kCollapsed + 30);
    EXPECT_FALSE(d->isShow);
    EXPECT_EQ(d->completes, 1) << "at once";
    EXPECT_FALSE(platform::Tween::isTweening(d.get()));

    d->setShow(true);
    EXPECT_FALSE(platform::Tween::isTweening(d.get())) << "a drawer at rest collapsed stays";
    EXPECT_FALSE(d->isShow);
    // 20 pixels above its resting place the drawer is no longer at rest, so the same call now
    // opens it.
    d->setY(kCollapsed - 20);
    d->setShow(true);
    EXPECT_TRUE(d->isShow);
    advance(610);
    EXPECT_EQ(d->y(), 0);
    // One from the press and one from the glide; the refused setShow(true) adds none.
    EXPECT_EQ(d->completes, 2);
}

TEST_F(PhDragCanvasTest, TheStripHeightPlacesTheCollapsedDrawerAtOnce)
{
    const auto d = drawer();
    d->setMinHei(120);
    EXPECT_EQ(d->y(), 800 - 120);
    // The drawer stops at 680 − 49 = 631, one pixel short of the 630 that would open it.
    pull(*d, -49);
    advance(610);
    EXPECT_EQ(d->y(), 800 - 120) << "the thresholds follow the strip";

    const auto open = drawer(true);
    open->setMinHei(100);
    // 800 − 100 = 700, read without any time passing: the open drawer jumps there instead of
    // gliding.
    EXPECT_EQ(open->y(), 700);
    EXPECT_FALSE(open->isShow) << "a drawer put at its collapsed place is not open";
}

TEST_F(PhDragCanvasTest, TheFingerTakesTheDrawerFromAGlide)
{
    const auto d = drawer(true);
    d->setShow(false);
    advance(100);
    const double caught = d->y();
    ASSERT_GT(caught, 50);
    ASSERT_LT(caught, kCollapsed);
    // The pull takes 100 ms, time in which a glide still running would have carried the drawer
    // further down and spoilt the exact sum below.
    pull(*d, -10, 100);
    EXPECT_EQ(d->y(), caught - 10) << "the finger's, not the glide's";
    advance(610);
    EXPECT_EQ(d->y(), 0)
        << "a collapse under way counts as collapsed: pulled up far from the strip, it opens";
    EXPECT_TRUE(d->isShow);
    // The collapse that was caught never reaches the hook.
    EXPECT_EQ(d->completes, 1) << "only the last glide ends in the hook";
}

TEST_F(PhDragCanvasTest, LeavingTheHistoryCollapsesTheDrawer)
{
    const auto d = drawer(true);
    EXPECT_TRUE(d->removeActive());
    EXPECT_FALSE(d->isShow);
    advance(610);
    EXPECT_EQ(d->y(), kCollapsed);
    EXPECT_EQ(d->caption(), QStringLiteral("无标题"));
    EXPECT_TRUE(d->useBackHide());
    d->setUseBackHide(false);
    EXPECT_TRUE(d->useBackHide()) << "fixed";
}

TEST_F(PhDragCanvasTest, GesturesOfAGivenTarget)
{
    const auto handle = platform::make<platform::Container>();
    handle->graphics().beginFill(0x417A6B);
    handle->graphics().drawRect(0, 0, 480, 70);
    handle->graphics().endFill();
    // With a target given, only presses on the handle, the top 70 pixels, move the drawer.
    const auto d = platform::make<CountingDrawer>(QString(), handle);
    d->addChild(handle);
    stage().addChild(d);
    pull(*d, -300);
    advance(610);
    ASSERT_EQ(d->y(), 0);
    // Pressed 300 below the drawer's top edge, well under the handle. The same pull is repeated on
    // the handle afterwards, to show that the place of the press alone made the difference.
    pull(*d, 300, 300, 300);
    advance(610);
    EXPECT_EQ(d->y(), 0) << "the rest of the drawer takes no gesture";
    pull(*d, 300);
    advance(610);
    EXPECT_EQ(d->y(), kCollapsed);
}

TEST_F(PhDragCanvasTest, Screenshot)
{
    const auto page = platform::make<platform::Container>();
    fill(*page, 480, 800, 0xF7F5F0);
    stage().addChild(page);
    const auto d = drawer();
    // Drops the plain shape from init(), so that the outlined one replaces it.
    d->graphics().clear();
    d->graphics().beginFill(0xFFFFFF);
    d->graphics().lineStyle(1, 0xE2DDD3);
    d->graphics().drawRoundRect(0, 0, 480, 800, 16, 16);
    d->graphics().endFill();
    // Ends the outline, so the small bar at the top is filled only.
    d->graphics().lineStyle();
    d->graphics().beginFill(0xD0B892);
    d->graphics().drawRoundRect(210, 10, 60, 6, 6, 6);
    d->graphics().endFill();
    const auto title = platform::make<platform::TextField>();
    platform::TextFormat format = platform::TextFormat::defaults();
    format.size = 24;
    format.color = 0x333333;
    title->setDefaultTextFormat(format);
    title->setAutoSize(platform::AutoSize::Left);
    title->setText(QStringLiteral("我的文件"));
    title->setX(24);
    title->setY(26);
    d->addChild(title);
    pull(*d, -400);
    advance(610);
    ASSERT_EQ(d->y(), 0);
    ASSERT_TRUE(headless().screenshot(QStringLiteral("phdragcanvas_open.png")));
    const QImage shot(
        QDir(platform::HeadlessStage::artifactsFolder()).filePath(QStringLiteral("phdragcanvas_open.png")));
    // The point is clear of the title and the bar, and the page below has another colour,
    // 0xF7F5F0, so pure white can only come from the drawer.
    EXPECT_EQ(shot.pixel(240, 700), qRgb(0xFF, 0xFF, 0xFF)) << "the drawer covers the page";
}

} // namespace
