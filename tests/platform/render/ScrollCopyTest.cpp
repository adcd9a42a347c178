/*
 * Scrolls a list within a fixed view and checks that moving pixels already painted gives the same
 * result as painting anew. Some tests go through the renderer and compare its image with a fresh
 * one after each frame; others call ScrollCopy directly with a RenderCache of their own to see
 * when a copy is offered and what must still be painted. For the direct calls the order is fixed:
 * record the list's shown state, make the change, begin a walk, then ask for the copy. The scene
 * is held in fixture members, so it has to be cleared before another is built.
 */
#include "RenderFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/Container.h"
#include "platform/display/Graphics.h"
#include "platform/display/StateButton.h"
#include "platform/render/RenderCache.h"
#include "platform/render/ScrollCopy.h"
#include "platform/text/TextField.h"

#include <functional>
#include <optional>
#include <vector>

using namespace platform;
using rendertest::RenderFixture;

namespace {

// The view covers y 30 to 170 on the stage. The twelve rows are 360 high together, so there is
// more list than view and scrolling brings new rows in.
constexpr double viewTop = 30;
constexpr double viewHeight = 140;
constexpr double rowHeight = 30;
constexpr int rowCount = 12;

enum class Clip { Mask, ScrollRect };
// Paper is an even fill, None leaves the stage transparent, and Stripes puts a picture behind the
// list that must stay still while the list moves.
enum class Backdrop { Paper, None, Stripes };

// A list page on the small stage: a bar above and below, between them a list of cards seen through a
// rectangular view (a mask beside the list, or the list's own scroll rectangle), and a badge floating
// over the view.
class ScrollCopyTest : public RenderFixture
{
protected:
    // Expects an empty stage and an empty rows vector, because rows are appended. It ends with a
    // render, so the changes a test makes next are measured against a finished picture.
    void build(Clip clip, Backdrop backdrop)
    {
        m_clip = clip;
        if (backdrop == Backdrop::Paper) {
            stage->graphics().beginFill(0xF7F5F0);
            stage->graphics().drawRect(0, 0, 200, 200);
            stage->graphics().endFill();
        } else if (backdrop == Backdrop::Stripes) {
            // Stripes 3 high repeat every 6 pixels, so a backdrop wrongly carried along by a move
            // of 7 would be out of step and show up in the comparison.
            auto pixels = std::make_shared<BitmapData>(200, 200, Transparency::Opaque, 0xFFF7F5F0);
            for (int y = 0; y < 200; y += 6)
                pixels->fillRect(QRect(0, y, 200, 3), 0xFFD0B892);
            stage->addChild(make<Bitmap>(pixels));
        }
        page = stage->addChild(make<Container>());
        page->addChild(bar(0));
        list = page->addChild(make<Container>());
        list->setY(viewTop);
        for (int i = 0; i < rowCount; ++i)
            rows.push_back(list->addChild(row(i)));
        if (clip == Clip::Mask) {
            // The mask is a sibling of the list, not its child, so it stays in place when the list
            // moves.
            mask = page->addChild(box(0, viewTop, 200, viewHeight, 0));
            list->setMask(mask);
        } else {
            list->setScrollRect(QRectF(0, 0, 200, viewHeight));
        }
        // Added after the list, so it lies on top, and partly transparent, so the rows show
        // through it. Copying the view's pixels would drag it along with the list.
        badge = page->addChild(make<Shape>());
        badge->graphics().beginFill(0x417A6B, 0.8);
        badge->graphics().drawCircle(170, 120, 12);
        badge->graphics().endFill();
        // Paper shows between the view and the bar below it.
        page->addChild(bar(viewTop + viewHeight + 10));
        render();
    }

    // The list's content goes by dy, as a drag moves it.
    void scrollBy(double dy)
    {
        // Under a mask the list itself moves. Under a scroll rectangle the list stays where it is
        // and the rectangle goes the other way: for dy -12 its top moves from 0 to 12, and the
        // content appears 12 higher.
        if (m_clip == Clip::Mask) {
            list->setY(list->y() + dy);
            return;
        }
        QRectF view = *list->scrollRect();
        view.translate(0, -dy);
        list->setScrollRect(view);
    }

    // The outline is 2 wide and centred on the edge, so it reaches one pixel beyond the 30 of the
    // bar.
    static std::shared_ptr<Container> bar(double y)
    {
        auto made = make<Container>();
        made->setY(y);
        made->graphics().beginFill(0xFFFFFF);
        made->graphics().lineStyle(2, 0xE2DDD3);
        made->graphics().drawRect(0, 0, 200, 30);
        made->graphics().endFill();
        return made;
    }

    // The card leaves 3 pixels free above and below it, so there are gaps of about 6 between cards
    // where the backdrop can be seen.
    static std::shared_ptr<Container> row(int index)
    {
        auto made = make<Container>();
        made->setY(index * rowHeight);
        made->graphics().beginFill(0xFFFFFF);
        made->graphics().lineStyle(1, 0xE2DDD3);
        made->graphics().drawRoundRect(6, 3, 188, rowHeight - 6, 10, 10);
        made->graphics().endFill();
        made->graphics().beginFill(index % 3 ? 0x417A6B : 0xD0B892);
        made->graphics().drawRect(6, 3, 4, rowHeight - 6);
        made->graphics().endFill();
        auto title = made->addChild(make<TextField>());
        TextFormat format = TextFormat::defaults();
        format.size = 12;
        format.color = 0x333333;
        title->setDefaultTextFormat(format);
        title->setX(16);
        title->setY(6);
        title->setWidth(150);
        title->setHeight(18);
        // The number makes the rows differ from one another, so a row copied to the wrong place
        // cannot pass for its neighbour.
        title->setText(QStringLiteral("第%1条 会议记录").arg(index + 1));
        return made;
    }

    // Replaces the whole drawing, border and side strip included. The title stays, being a child
    // and not part of the graphics.
    static void recolour(Container& row, quint32 color)
    {
        row.graphics().clear();
        row.graphics().beginFill(color);
        row.graphics().drawRoundRect(6, 3, 188, rowHeight - 6, 10, 10);
        row.graphics().endFill();
    }

    // Lets the page go, so that the next case builds on an empty stage.
    void clear()
    {
        // These members live on until after TearDown(), which counts the display objects still
        // alive, so a test has to let go of them itself. The rows must also go because build()
        // appends to them.
        rows.clear();
        badge.reset();
        mask.reset();
        list.reset();
        page.reset();
        stage->removeChildren();
        // The paper is drawn on the stage itself and so is not removed with the children.
        stage->graphics().clear();
        render();
    }

    std::shared_ptr<Container> page;
    std::shared_ptr<Container> list;
    // build() sets this only for Clip::Mask; with a scroll rectangle it is null, so changes that
    // touch it belong to masked cases.
    std::shared_ptr<Shape> mask;
    std::shared_ptr<Shape> badge;
    std::vector<std::shared_ptr<Container>> rows;

private:
    // Remembered by build() so that scrollBy() knows whether to move the list or its scroll
    // rectangle.
    Clip m_clip = Clip::Mask;
};

struct Scene
{
    const char* name;
    Clip clip;
    Backdrop backdrop;
};

// One change followed by one render. Frames run in order on the same scene, each starting from the
// image the last one left.
struct Frame
{
    const char* name;
    std::function<void()> change;
};

// Frame after frame, whatever moved with the list, the image is the picture a fresh renderer makes.
TEST_F(ScrollCopyTest, CopiedFramesMatchAFreshPicture)
{
    for (const Scene& scene : std::vector<Scene>{{"masked list on paper", Clip::Mask, Backdrop::Paper},
                                                 {"scrolled list on paper", Clip::ScrollRect, Backdrop::Paper},
                                                 {"masked list on nothing", Clip::Mask, Backdrop::None},
                                                 {"scrolled list on nothing", Clip::ScrollRect, Backdrop::None},
                                                 {"masked list on stripes", Clip::Mask, Backdrop::Stripes},
                                                 {"scrolled list on stripes", Clip::ScrollRect, Backdrop::Stripes}}) {
        SCOPED_TRACE(scene.name);
        build(scene.clip, scene.backdrop);
        ASSERT_EQ(differenceFromFresh(), "");
        // The scroll offsets run -12, -24, -17, -14.5, -23.5, -24, -30, -20, -25, -225 and finally
        // 25. At -225 the rows end 5 pixels short of the view's foot, and at 25 the list starts
        // below its top, so bare backdrop has to appear at either end.
        const std::vector<Frame> frames = {
            {"up by whole pixels", [&] { scrollBy(-12); }},
            {"up again", [&] { scrollBy(-12); }},
            {"a title hidden the frame after", [&] { rows[1]->getChildAt(0)->setVisible(false); }},
            {"down by whole pixels", [&] { scrollBy(7); }},
            {"by a fraction", [&] { scrollBy(2.5); }},
            {"by whole pixels from a fractional place", [&] { scrollBy(-9); }},
            {"back onto whole pixels", [&] { scrollBy(-0.5); }},
            {"with a row recoloured in view", [&] {
                 // Row 2 lies at 60 in the list and the offset is now -30, so it is at the very
                 // top of the view when its colour changes along with the scroll.
                 scrollBy(-6);
                 recolour(*rows[2], 0xAA3333);
             }},
            {"a row recoloured the frame after", [&] { recolour(*rows[3], 0x3366CC); }},
            {"with a row moved within the list", [&] {
                 scrollBy(10);
                 rows[1]->setX(20);
             }},
            {"with the badge moving over it", [&] {
                 // The badge moves down while the list goes up, so both its old place and its
                 // copied image have to be painted over.
                 scrollBy(-5);
                 badge->setY(badge->y() + 4);
             }},
            {"further than the view is high", [&] { scrollBy(-200); }},
            {"sideways", [&] {
                 // Both branches shift the content 4 pixels to the right: a view moved left by 4
                 // looks the same as a list moved right by 4.
                 if (list->scrollRect())
                     list->setScrollRect(list->scrollRect()->translated(-4, 0));
                 else
                     list->setX(4);
             }},
            {"a long way back", [&] { scrollBy(250); }},
        };
        for (const Frame& frame : frames) {
            SCOPED_TRACE(frame.name);
            frame.change();
            render();
            // Checked after each frame, as a copy also carries any wrong pixel along into the next
            // one.
            EXPECT_EQ(differenceFromFresh(), "");
        }
        clear();
    }
}

// A short list moved inside its view needs no painting at all; the frame after, the list is gone from
// where the copy put it, not from where it was painted.
TEST_F(ScrollCopyTest, AListCopiedWithoutPaintingLeavesNothingBehind)
{
    stage->graphics().beginFill(0xF7F5F0);
    stage->graphics().drawRect(0, 0, 200, 200);
    stage->graphics().endFill();
    page = stage->addChild(make<Container>());
    list = page->addChild(make<Container>());
    // Three rows are 90 high. At 50 and at 56 they lie wholly inside the view of 20 to 180, so no
    // new row comes into sight.
    for (int i = 0; i < 3; ++i)
        rows.push_back(list->addChild(row(i)));
    list->setY(50);
    mask = page->addChild(box(0, 20, 200, 160, 0));
    list->setMask(mask);
    render();

    list->setY(56);
    render();
    EXPECT_EQ(differenceFromFresh(), "");
    // The list now shows at 56 to 146. Erasing only 50 to 140, where it was last painted, would
    // leave the foot of the last card, which ends at 143.
    list->setVisible(false);
    render();
    EXPECT_EQ(differenceFromFresh(), "");
    clear();
}

struct Decision
{
    const char* name;
    Clip clip;
    std::function<void()> change;
    // The offset expected of the copy, or nothing if no copy may be offered.
    std::optional<QPoint> delta;
};

// Only a move the copy reproduces exactly is copied; every other change is painted.
TEST_F(ScrollCopyTest, CopiesOnlyMovesItCanReproduce)
{
    const std::vector<Decision> decisions = {
        {"whole pixels under a mask", Clip::Mask, [this] { scrollBy(-12); }, QPoint(0, -12)},
        {"whole pixels under a scroll rectangle", Clip::ScrollRect, [this] { scrollBy(5); },
         QPoint(0, 5)},
        {"a fraction", Clip::Mask, [this] { scrollBy(-2.5); }, std::nullopt},
        {"a scroll rectangle by a fraction", Clip::ScrollRect, [this] { scrollBy(0.25); },
         std::nullopt},
        {"scaled as well", Clip::Mask,
         [this] {
             scrollBy(-12);
             list->setScaleY(1.5);
         },
         std::nullopt},
        {"the list filtered", Clip::Mask,
         [this] {
             // The filter is set first and its marks are cleared, so the scroll is the only change
             // still marked. The refusal must then come from the filter being there, not from its
             // being new.
             list->setFilters({BlurFilter{}});
             stage->clearDirtyTree();
             scrollBy(-12);
         },
         std::nullopt},
        {"the mask moved too", Clip::Mask,
         [this] {
             scrollBy(-12);
             mask->setY(4);
         },
         std::nullopt},
        {"a round mask", Clip::Mask,
         [this] {
             // The same approach with a clip that is not a rectangle: the circle is in place and
             // its marks are gone before the list moves.
             mask->graphics().clear();
             mask->graphics().beginFill(0);
             mask->graphics().drawCircle(100, 100, 70);
             stage->clearDirtyTree();
             scrollBy(-12);
         },
         std::nullopt},
        {"scrolled and faded", Clip::ScrollRect,
         [this] {
             scrollBy(-12);
             list->setAlpha(0.5);
         },
         std::nullopt},
        {"scrolled and resized", Clip::ScrollRect,
         [this] { list->setScrollRect(QRectF(0, 12, 200, 100)); }, std::nullopt},
        {"a page above clipped by a circle", Clip::Mask,
         [this] {
             // The list and its own mask are as in the first case; the obstacle is the round clip
             // on its parent, so the check has to look beyond the list.
             auto round = stage->addChild(make<Shape>());
             round->graphics().beginFill(0);
             round->graphics().drawCircle(100, 100, 90);
             page->setMask(round);
             stage->clearDirtyTree();
             scrollBy(-12);
         },
         std::nullopt},
    };
    for (const Decision& d : decisions) {
        SCOPED_TRACE(d.name);
        build(d.clip, Backdrop::Paper);
        RenderCache cache;
        // Recorded before the change, to give find() the old place to compare with. The cache is
        // new for each case, so nothing carries over from the one before.
        cache.entry(*list).shown = ShownState::of(*list);
        d.change();
        // Begun after the change, so the walk belongs to the scene as it is now.
        cache.beginWalk();
        const auto copy = ScrollCopy::find(*list, page->concatenatedMatrix(), cache, QRect(0, 0, 200, 200));
        ASSERT_EQ(copy.has_value(), d.delta.has_value());
        if (copy) {
            EXPECT_EQ(copy->delta(), *d.delta);
        }
        clear();
    }
}

// Within a button's state the clips above the button are not on the parent links: no copy.
TEST_F(ScrollCopyTest, CopiesNothingInsideAButtonsState)
{
    auto view = stage->addChild(make<Container>());
    view->setScrollRect(QRectF(0, 0, 100, 60));
    auto button = view->addChild(make<StateButton>());
    auto face = make<Container>();
    auto inner = face->addChild(make<Container>());
    // The content is 200 high behind a view of 60, so it still fills the view after moving up by
    // 10. Apart from the button, this would be an ordinary whole-pixel scroll.
    inner->addChild(box(0, 0, 100, 200, 0x417A6B));
    button->setUpState(face);
    render();
    RenderCache cache;
    cache.entry(*inner).shown = ShownState::of(*inner);
    inner->setY(-10);
    cache.beginWalk();
    EXPECT_FALSE(ScrollCopy::find(*inner, QTransform(), cache, QRect(0, 0, 200, 200)));
    // Refusing the copy must not cost correctness: the renderer still has to paint the moved
    // content as a fresh one would.
    render();
    EXPECT_EQ(differenceFromFresh(), "");
    button.reset();
    stage->removeChildren();
}

// What the copy cannot give is painted: the strip coming into view, the view's edges, and whatever
// else lies on the view other than the even paper, where it is and where the copy brought it.
TEST_F(ScrollCopyTest, PaintsOnlyWhatTheCopyCannotGive)
{
    build(Clip::Mask, Backdrop::Paper);
    RenderCache cache;
    cache.entry(*list).shown = ShownState::of(*list);
    scrollBy(-12);
    cache.beginWalk();
    const auto copy = ScrollCopy::find(*list, page->concatenatedMatrix(), cache, QRect(0, 0, 200, 200));
    ASSERT_TRUE(copy);
    // Moving up by 12 keeps what was at 42 to 170 and puts it at 30 to 158, which is 128 high. The
    // remaining 12 rows of pixels have no source.
    EXPECT_EQ(copy->target(), QRect(0, 30, 200, 128));
    // The view with one pixel of smoothing above and below it, as the area the scroll itself
    // touches.
    const QRegion moved(0, 29, 200, 142);
    // An invented change elsewhere on the view. The copy takes its old pixels from y 60 to y 48,
    // so 48 to 70 has to be painted.
    const QRegion others(20, 60, 10, 10);
    const auto area = copy->repaintArea(*stage, moved, others, cache);
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->contains(QRect(0, 158, 200, 12))) << "the strip that comes into view";
    EXPECT_TRUE(area->contains(QRect(0, 29, 200, 1))) << "the view's antialiased edge";
    EXPECT_TRUE(area->contains(QRect(20, 48, 10, 22))) << "another change and where the copy took it";
    // The badge's circle at 170, 120 with radius 12 fills this square, and its copied image lies
    // 12 higher, at 96.
    EXPECT_TRUE(area->contains(QRect(158, 108, 24, 24))) << "the badge over the list";
    EXPECT_TRUE(area->contains(QRect(158, 96, 24, 24))) << "where the copy took the badge";
    EXPECT_FALSE(area->contains(QPoint(100, 100))) << "the middle of the view is copied";
    EXPECT_FALSE(area->contains(QPoint(40, 40)));

    // A picture behind the list copies as badly as it paints.
    stage->graphics().clear();
    stage->addChildAt(make<Bitmap>(std::make_shared<BitmapData>(200, 200, Transparency::Opaque, 0xFF8A8580)), 0);
    cache.beginWalk();
    EXPECT_FALSE(copy->repaintArea(*stage, moved, others, cache));
    clear();
}

} // namespace
