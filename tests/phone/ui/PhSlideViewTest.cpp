/*
 * Drives a horizontally paged slider with simulated touches on a headless stage and checks which
 * page is selected, which dot is covered and where the content comes to rest. The fixture builds
 * content from half-page tiles, gives it to the pager, masks it with the pager's own shape and
 * logs two touch events by type. Each test calls build() before anything else, since content and
 * pager are null until then. Gestures go through flick(), slide() or a script; the index and the
 * dot can be read right after the release, but the content's x only after the settle has run out.
 */
#include "phone/ui/PhSlideView.h"

#include "phone/data/PhoneInfo.h"
#include "phone/event/TouchDragEvent.h"
#include "platform/core/Make.h"
#include "platform/core/ScopedConnection.h"
#include "platform/core/Trace.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "support/AppReset.h"
#include "support/HeadlessStageFixture.h"
#include "support/RunScript.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using phone::PhSlideView;
using phone::TouchDragEvent;
using platform::Container;
using platform::Event;
using Log = std::vector<std::string>;

namespace {

// A double for the coordinate arithmetic; it is cast to unsigned where the screen width and the
// pager take whole pixels.
constexpr double kPage = 480;
// Half a page: two of them make a page.
constexpr double kTile = 240;
// Serves as a dot's radius: the row of dots is checked to be twice this high, and dot centres lie
// three radii apart.
constexpr double kRadius = PhSlideView::kBarCirSize;
// Inside the view, on the content.
constexpr double kPressX = 360;
constexpr double kPressY = 200;

// `tiles` coloured tiles of half a page side by side, a page high.
std::shared_ptr<Container> pages(int tiles)
{
    static const quint32 colors[] = {0xFFFFFF, 0xF7F5F0, 0xE2DDD3, 0xD0B892};
    auto content = platform::make<Container>();
    // With no tiles the loop adds nothing and the container stays empty, which build(0) relies on.
    // Six tiles end at 5 * 240 + 240 = 1440, which is three pages.
    for (int i = 0; i < tiles; ++i) {
        auto tile = content->addChild(platform::make<Container>());
        tile->graphics().beginFill(colors[i % 4]);
        tile->graphics().drawRect(0, 0, kTile, kPage);
        tile->graphics().endFill();
        tile->setX(i * kTile);
    }
    return content;
}

// stage > owner > content (masked), pager: a 480 x 480 view.
class PhSlideViewTest : public HeadlessStageFixture
{
protected:
    PhSlideViewTest() { phone::PhoneInfo::getInstance().scrWidth = unsigned(kPage); }
    ~PhSlideViewTest() override { resetApp(); }

    // May be called again within a test to change the number of tiles. The old pager is then
    // disposed, the owner emptied and the old listeners dropped, so that child counts and log
    // entries belong to the new pager alone.
    void build(int tiles)
    {
        if (pager) {
            pager->dispose();
            stage().removeChild(*owner);
            owner->removeChildren();
            listening.clear();
        }
        content = owner->addChild(pages(tiles));
        pager = owner->addChild(platform::make<PhSlideView>(content, unsigned(kPage)));
        // The mask shape belongs to the pager, so the content can be masked only after the pager
        // has been made.
        content->setMask(pager->maskShape());
        stage().addChild(owner);
        for (const QString& type : {TouchDragEvent::TOUCH_END, TouchDragEvent::TOUCH_REVISE_END})
            listening.emplace_back(
                pager->on(type, [this](Event& e) { log.push_back(e.type().toStdString()); }));
    }

    // The finger leaves at once: the release carries the full inertia.
    void flick(double by)
    {
        headless().swipe(QPointF(kPressX, kPressY), QPointF(kPressX + by, kPressY), 100);
    }
    // The finger stops before it leaves: no inertia. The content follows from the first move, by `by`.
    void slide(double by)
    {
        // A move of one pixel in the direction of travel starts the drag, and the second move
        // carries the content by the full amount. For -60 the finger goes 360, 359, 299. Zero
        // counts as rightward: 360, 361, 361, a drag that moves the content by nothing.
        const double first = kPressX + (by < 0 ? -1 : 1);
        headless().press(kPressX, kPressY);
        headless().move(first, kPressY);
        headless().move(first + by, kPressY);
        advance(200);
        headless().release(first + by, kPressY);
    }
    // advance() counts milliseconds, hence the factor 1000; the extra 100 ms put the clock past
    // the end of the settle, so positions can be compared exactly.
    void rest() { advance(1000 * PhSlideView::kSettleTime + 100); }

    // Relies on the selected dot being the first child of the bar.
    std::shared_ptr<platform::Shape> selDot() const
    {
        return std::dynamic_pointer_cast<platform::Shape>(pager->slideBar()->getChildAt(0));
    }
    // The dot the selected dot covers.
    double dotUnder() const { return (selDot()->x() + kRadius) / (3 * kRadius); }

    // The component style sheet is not loaded: the pager says so and takes its default dots.
    platform::TraceCapture quiet;
    std::shared_ptr<Container> owner = platform::make<Container>();
    std::shared_ptr<Container> content;
    std::shared_ptr<PhSlideView> pager;
    Log log;
    std::vector<platform::ScopedConnection> listening;
};

// The steps of a case run on one pager without a reset, so each expected position builds on the
// one before. Moving or removing a step changes what the later ones start from.
TEST_F(PhSlideViewTest, EverySwipeTurnsOnePageAndTheDotFollows)
{
    enum class Kind { Flick, Slide };
    // One gesture with its travel, then what must follow: index and dot at the release, and the
    // content's x once settled.
    struct Step
    {
        const char* name;
        Kind kind;
        double by;
        unsigned selIndex;
        double rest;
        double dot;
    };
    struct Case
    {
        const char* name;
        int tiles;
        std::vector<Step> steps;
    };
    // Three pages end at -960; two and a half at -720, where the end rests 50 px further, at -770.
    const std::vector<Case> cases = {
        {"three pages",
         6,
         {
             {"a short slide on", Kind::Slide, -60, 1, -480, 1},
             {"a flick whose glide would pass the end", Kind::Flick, -100, 2, -960, 2},
             {"pulled beyond the end", Kind::Flick, -100, 2, -1010, 2},
             {"a slide back from beyond the end", Kind::Slide, 100, 1, -480, 1},
             {"a flick whose glide would pass the start", Kind::Flick, 100, 0, 0, 0},
             {"pulled beyond the start", Kind::Slide, 60, 0, 0, 0},
             {"a return to the very start point", Kind::Slide, 0, 0, 0, 0},
             {"a slide back to its start on page 1", Kind::Slide, -60, 1, -480, 1},
             {"... moves one page back", Kind::Slide, 0, 0, 0, 0},
         }},
        {"a partial last page",
         5,
         {
             {"a short slide on", Kind::Slide, -60, 1, -480, 1},
             {"onto the partial page, which shares the last dot", Kind::Slide, -60, 2, -770, 1},
             {"no page past it", Kind::Slide, -60, 2, -770, 1},
             {"back", Kind::Slide, 100, 1, -480, 1},
             {"a flick onto the partial page", Kind::Flick, -100, 2, -770, 1},
             {"a flick back", Kind::Flick, 100, 1, -480, 1},
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.tiles);
        // pageAll() counts whole pages only: six tiles give 3, five give 2. On the partial page
        // the index is therefore 2 although the count is 2 as well, and the dot stays at 1.
        ASSERT_EQ(pager->pageAll(), 2 + unsigned(c.tiles == 6));
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.name);
            // Emptied for each step so that front() below is this gesture's first event, not one
            // left from the step before.
            log.clear();
            s.kind == Kind::Flick ? flick(s.by) : slide(s.by);
            EXPECT_EQ(pager->selIndex(), s.selIndex);
            EXPECT_EQ(dotUnder(), s.dot) << "the dot moves as the settle starts";
            rest();
            // On three pages the content's last stop is -960, and a pull beyond it rests at -960 -
            // 50 = -1010. A pull beyond the start goes back to 0.
            EXPECT_EQ(content->x(), s.rest);
            EXPECT_EQ(log.front(), "touchEnd");
        }
    }
}

TEST_F(PhSlideViewTest, TheDotsAreCentredUnderTheContentForTwoPagesOrMore)
{
    struct Case
    {
        int tiles;
        bool shown;
        // The row is (pages - 1) * 60 + 40 wide, so three pages give 160. It is 0 where no bar
        // shows, as the geometry is not checked then.
        double rowWidth;
    };
    // Dots of radius 20 whose centres lie 60 apart.
    const std::vector<Case> cases = {
        {1, false, 0}, {3, false, 0}, {4, true, 100}, {6, true, 160}, {8, true, 220},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tiles << " half pages");
        build(c.tiles);
        const auto& bar = pager->slideBar();
        EXPECT_EQ(bar->parent(), pager.get());
        EXPECT_EQ(bar->visible(), c.shown);
        if (!c.shown)
            continue;
        // For two pages this is x (480 - 100) / 2 = 190, y 500, 100 wide and 40 high, measured in
        // the owner's coordinates because the bar lies inside the pager.
        EXPECT_EQ(bar->getRect(owner.get()),
                  QRectF((kPage - c.rowWidth) * 0.5, kPage + 20, c.rowWidth, 2 * kRadius));
        EXPECT_EQ(dotUnder(), 0);
    }
}

TEST_F(PhSlideViewTest, ContentThatGrowsShowsItsDotsOnRenew)
{
    // The pager is made on empty content, so the page count must come from renewBar() once the
    // tiles are in: six halves make three pages and a row of 160.
    build(0);
    EXPECT_FALSE(pager->slideBar()->visible()) << "no pages yet";
    for (int i = 0; i < 6; ++i) {
        auto tile = content->addChild(pages(1));
        tile->setX(i * kTile);
    }
    pager->renewBar();
    EXPECT_TRUE(pager->slideBar()->visible());
    EXPECT_EQ(pager->slideBar()->getRect(owner.get()).width(), 160);
}

TEST_F(PhSlideViewTest, WritingTheIndexGlidesThereAndMovesTheDot)
{
    build(6);
    // No touch is involved: the dot jumps to its place at once, while the content still has to
    // glide two pages, from 0 to -960.
    pager->setSelIndex(2);
    EXPECT_EQ(dotUnder(), 2);
    rest();
    EXPECT_EQ(content->x(), -960);
    EXPECT_TRUE(log.empty()) << "no touchReviseEnd for a written index";
}

// As the first-run guide does: dispose on the last page, from inside the pager's own event.
TEST_F(PhSlideViewTest, DisposeOnTheLastPageLetsTheContentGoForGood)
{
    build(4);
    const platform::ScopedConnection guide = pager->on(TouchDragEvent::TOUCH_REVISE_END, [this](Event&) {
        // The index counts from 0, so with two pages the condition holds at index 1, which the
        // single flick below reaches.
        if (pager->selIndex() + 1 == pager->pageAll())
            pager->dispose();
    });
    flick(-100);
    rest();
    ASSERT_EQ(content->x(), -480);
    EXPECT_EQ(pager->target(), nullptr);
    EXPECT_EQ(owner->numChildren(), 2) << "the mask left";
    // A second dispose must be harmless; the checks that follow run after it.
    pager->dispose();

    // The fixture's listeners are still connected, so an empty log after these gestures means the
    // pager sends nothing.
    log.clear();
    flick(200);
    slide(100);
    rest();
    EXPECT_EQ(content->x(), -480) << "the content is no longer moved";
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(pager->selIndex(), 1u);
}

// The scripts end with a pause that lets the content settle before it is read. A long press leaves
// the page as it is, and a swipe of 280 px still turns only one page, from 1 to 2.
TEST_F(PhSlideViewTest, ScriptedSwipesAndLongPressesReachTheirPages)
{
    struct Case
    {
        const char* script;
        unsigned selIndex;
        double x;
    };
    // Cases follow one another on one pager of three pages.
    const std::vector<Case> cases = {
        {"swipe 400 200 300 200 100\nadvance 700\n", 1, -480},
        {"longpress 300 200 1500\nadvance 700\n", 1, -480},
        {"swipe 300 200 20 200 200\nadvance 700\n", 2, -960},
        {"swipe 100 200 400 200 300\nadvance 300\nswipe 100 200 400 200 300\nadvance 700\n", 0, 0},
        {"press 300 200\nmove 299 200\nmove 280 200\nadvance 100\nrelease 280 200\nadvance 700\n", 1, -480},
    };
    build(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto error = runScript(headless(), QString::fromUtf8(c.script));
        // The message is put together only when the assertion fails, so error is read only when it
        // holds a value.
        ASSERT_FALSE(error) << error->line << ": " << error->message.toStdString();
        EXPECT_EQ(pager->selIndex(), c.selIndex);
        EXPECT_EQ(content->x(), c.x);
        EXPECT_EQ(dotUnder(), c.selIndex);
    }
}

} // namespace
