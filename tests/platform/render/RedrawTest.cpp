/*
 * Changes a stage that has already been rendered, renders it again with the same long-lived
 * renderer, and checks the outcome by the region render() returns, by single pixels, or by
 * comparing the whole image with one from a renderer that has no past. Stage and renderer are
 * shared through the fixture, so a test first renders to give the renderer a picture to build on,
 * and only then makes its change. Changes pile up on that one image: a spot wrongly left unpainted
 * stays wrong until something else paints over it.
 */
#include "RenderFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/Container.h"
#include "platform/display/Graphics.h"

#include <functional>
#include <string>
#include <vector>

using namespace platform;
using rendertest::near;
using rendertest::RenderFixture;

namespace {

// One step of a sequence. It works on the state the earlier steps left behind, and its name is
// what a failure is traced to.
struct Mutation
{
    const char* name;
    std::function<void()> apply;
};

class RedrawTest : public RenderFixture
{
protected:
    // Each change in turn, the repainted stage image then checked against a fresh picture.
    void expectEachRepaintedAsFresh(const std::vector<Mutation>& mutations)
    {
        // Nothing is reset between steps, so the order of the list matters, and a spot missed in
        // one step can show up again in the steps after it.
        for (const Mutation& m : mutations) {
            SCOPED_TRACE(m.name);
            m.apply();
            render();
            // An empty string means no difference. Comparing the text makes a failure print the
            // first differing pixel with both values, and EXPECT lets the later steps still run.
            EXPECT_EQ(differenceFromFresh(), "");
        }
    }
    // Recolours a box over the same area, so that only its drawing changes and not its place or
    // size. It suits plain rectangles; any other outline would come back as its bounding
    // rectangle.
    static void repaint(Shape& shape, quint32 color)
    {
        // Measured before clear(), because afterwards the drawing that gives the bounds is gone.
        const QRectF area = shape.graphics().rect();
        shape.graphics().clear();
        shape.graphics().beginFill(color);
        shape.graphics().drawRect(area.x(), area.y(), area.width(), area.height());
        shape.graphics().endFill();
    }
};

TEST_F(RedrawTest, AnUnchangedStageAsksForNoFrameAndTouchesNoPixel)
{
    int requests = 0;
    stage->setFrameRequest([&] { ++requests; });
    auto shape = stage->addChild(box(10, 10, 50, 50, 0xFF0000));
    render();
    // Requests made while the scene was set up do not count; only those from here on are compared.
    requests = 0;
    // A deep copy, so that later painting by the renderer cannot alter the picture kept for
    // comparison.
    const QImage before = renderer.image().copy();

    // The box is drawn at 10, 10 in its own coordinates while the object itself stays at x 0, so
    // each of these setters repeats the value already in force.
    shape->setX(0);
    shape->setAlpha(1);
    shape->setVisible(true);
    shape->setFilters({});
    EXPECT_EQ(requests, 0);
    EXPECT_TRUE(renderer.render(*stage).isEmpty());
    EXPECT_EQ(renderer.image(), before);

    // The counterpart: a real change asks for exactly one frame, and rendering it reports an area.
    shape->setX(20);
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(renderer.render(*stage).isEmpty());
    EXPECT_FALSE(stage->subtreeDirty()) << "painting clears the marks";
}

TEST_F(RedrawTest, RepaintsWhereTheChangedObjectWasAndIsOnly)
{
    // The margin is how far the filter's output must be repainted beyond the object on each side,
    // in pixels: 4 for the glow with a blur of 8, and 0 without a filter.
    struct Case
    {
        const char* name;
        std::vector<BitmapFilter> filters;
        int margin;
    };
    GlowFilter glow;
    glow.blurX = glow.blurY = 8;
    for (const Case& c : std::vector<Case>{{"plain", {}, 0}, {"with a glow", {glow}, 4}}) {
        SCOPED_TRACE(c.name);
        auto moving = stage->addChild(box(0, 0, 20, 20, 0xFF0000));
        moving->setFilters(c.filters);
        moving->setX(10);
        moving->setY(10);
        auto still = stage->addChild(box(150, 150, 20, 20, 0x0000FF));
        render();

        moving->setX(100);
        const QRegion area = renderer.render(*stage);
        const int m = c.margin;
        // With the glow, the old place is the square from 6 to 34 and the new one runs from 96 to
        // 124 across, both 28 pixels wide. Both are needed: the first to erase the box, the second
        // to draw it.
        EXPECT_TRUE(area.contains(QRect(10 - m, 10 - m, 20 + 2 * m, 20 + 2 * m)));
        EXPECT_TRUE(area.contains(QRect(100 - m, 10 - m, 20 + 2 * m, 20 + 2 * m)));
        EXPECT_FALSE(area.intersects(QRect(150, 150, 20, 20)));
        // These are the middles of the old place, the new place and the box that stayed. The stage
        // has no background, so the vacated spot must be fully transparent again.
        EXPECT_TRUE(near(at(renderer.image(), 20, 20), 0x00000000));
        EXPECT_TRUE(near(at(renderer.image(), 110, 20), 0xFFFF0000));
        EXPECT_TRUE(near(at(renderer.image(), 160, 160), 0xFF0000FF));
        // Rendering the emptied stage wipes the image too, so the second case does not start with
        // boxes from the first.
        stage->removeChildren();
        render();
    }
}

// Rows of a clipped list move; only what the list's scroll rectangle shows is painted again.
TEST_F(RedrawTest, ChildrenBeneathAScrollRectangleRepaintOnlyWhatItShows)
{
    auto list = stage->addChild(make<Container>());
    list->setX(20);
    list->setY(30);
    list->setScrollRect(QRectF(0, 0, 100, 60));
    std::vector<std::shared_ptr<Shape>> rows;
    // Six rows of 30 make a list 180 high behind a view of 60, so at first only rows 0 and 1 show.
    for (int i = 0; i < 6; ++i)
        rows.push_back(list->addChild(box(0, i * 30, 100, 30, 0x333333 + i * 0x202020)));
    render();

    // After the move, row 1 spans -15 to 15, row 2 spans 15 to 45 and row 3 starts at 45, so three
    // rows cross the view while the others lie outside it. The area repainted must not grow to
    // include those.
    for (const auto& row : rows)
        row->setY(row->y() - 45);
    const QRegion area = renderer.render(*stage);
    EXPECT_TRUE(area.contains(QRect(20, 30, 100, 60)));
    // The view and the pixel of smoothing around it.
    EXPECT_TRUE((area - QRegion(19, 29, 102, 62)).isEmpty()) << "rows out of view are not painted";
    EXPECT_EQ(differenceFromFresh(), "");

    // Only the view grows here, from 60 to 120 high; no row moves. The newly uncovered part has to
    // be painted because of the change to the list itself.
    list->setScrollRect(QRectF(0, 0, 100, 120));
    EXPECT_TRUE(renderer.render(*stage).contains(QRect(20, 30, 100, 120))) << "the list's own change";
    EXPECT_EQ(differenceFromFresh(), "");
}

// A bitmap-cached subtree is drawn on whole pixels, so that its picture serves wherever it glides: at
// any fraction it shows as at the nearest whole pixel, and as a fresh renderer shows it.
TEST_F(RedrawTest, BitmapCachedSubtreeSitsOnWholePixels)
{
    stage->addChild(box(0, 0, 200, 200, 0xF7F5F0));
    auto card = stage->addChild(make<Container>());
    card->graphics().beginFill(0xFFFFFF);
    card->graphics().lineStyle(1, 0xE2DDD3);
    card->graphics().drawRoundRect(0.5, 0.5, 60, 40, 12);
    card->addChild(box(8, 8, 20, 10, 0x417A6B));
    card->setCacheAsBitmap(true);
    // Returns a copy because the next call repaints the renderer's image, and the loop below
    // compares two of these pictures.
    const auto shownAt = [&](double x, double y) {
        card->setX(x);
        card->setY(y);
        render();
        return renderer.image().copy();
    };
    struct Place
    {
        double x;
        double y;
        int wholeX;
        int wholeY;
    };
    // The places test rounding to the nearest pixel: 150.49 goes down to 150, 170.51 up to 171,
    // and -3.7 to -4, where cutting off the fraction would give -3. The first and last columns of
    // the stage are crossed too, at -4 and at 150 plus a width of 60.
    for (const Place& p : std::vector<Place>{
             {10.4, 20, 10, 20}, {10.6, 20.3, 11, 20}, {-3.7, 7.2, -4, 7}, {150.49, 170.51, 150, 171}}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        // The whole-pixel picture is taken first, so the fractional place is what the renderer
        // last drew when the fresh picture is compared.
        const QImage whole = shownAt(p.wholeX, p.wholeY);
        EXPECT_EQ(shownAt(p.x, p.y), whole);
        EXPECT_EQ(differenceFromFresh(), "");
    }
}

// A way of changing the inner shape across several frames. The change calls frame to render in
// between, and must end with the shape blue, visible and back in its place, since the same pixels
// are checked after each case.
struct CacheCase
{
    const char* name;
    // Changes the inner shape to blue some way that hides it while it changes, then shows it again.
    std::function<void(const std::function<void()>& frame, Container& outer, Container& filtered,
                       Shape& inner)>
        change;
};

// A kept picture of a filtered subtree must not survive a change beneath it, even one made while the
// subtree was not drawn.
TEST_F(RedrawTest, CachedFilteredSubtreeRedrawsAfterAChangeBeneathIt)
{
    const std::vector<CacheCase> cases = {
        {"while shown", [](const auto&, Container&, Container&, Shape& inner) { repaint(inner, 0x0000FF); }},
        {"while an ancestor was hidden",
         [](const auto& frame, Container& outer, Container&, Shape& inner) {
             // The frame after the repaint is rendered while the subtree is hidden. By the time it
             // is drawn again that frame has passed, so the change must have been remembered apart
             // from what was painted.
             outer.setVisible(false);
             frame();
             repaint(inner, 0x0000FF);
             frame();
             outer.setVisible(true);
         }},
        {"while scrolled out of view",
         [](const auto& frame, Container& outer, Container&, Shape& inner) {
             // This view lies far from the inner shape at 50 to 90, so nothing beneath it shows,
             // although all objects remain visible by their own flags.
             outer.setScrollRect(QRectF(500, 500, 10, 10));
             frame();
             repaint(inner, 0x0000FF);
             frame();
             outer.setScrollRect(std::nullopt);
         }},
        {"after a whole-pixel move",
         [](const auto& frame, Container&, Container& filtered, Shape& inner) {
             // A whole-pixel move alone could reuse the kept picture. Here the move back and the
             // repaint fall into the same frame, so reusing it would show the old red.
             filtered.setX(filtered.x() + 1);
             frame();
             filtered.setX(filtered.x() - 1);
             repaint(inner, 0x0000FF);
         }},
    };
    for (const CacheCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto outer = stage->addChild(make<Container>());
        auto filtered = outer->addChild(make<Container>());
        GlowFilter glow;
        glow.color = 0x00FF00;
        filtered->setFilters({glow});
        auto inner = filtered->addChild(box(50, 50, 40, 40, 0xFF0000));
        // This render also gives the renderer a red picture it could wrongly reuse; without it the
        // case would prove nothing.
        EXPECT_TRUE(near(at(render(), 70, 70), 0xFFFF0000));

        c.change([this] { render(); }, *outer, *filtered, *inner);

        const QImage& image = render();
        EXPECT_TRUE(near(at(image, 70, 70), 0xFF0000FF));
        // The box starts at x 50, so at 48 only the glow can give the green.
        EXPECT_GT(at(image, 48, 70).green(), 200) << "the glow is still there";
        EXPECT_EQ(differenceFromFresh(), "");
        stage->removeChildren();
    }
}

// Whatever changes, the repainted stage image is the picture a fresh renderer makes.
TEST_F(RedrawTest, RepaintedImageMatchesAFreshPicture)
{
    stage->addChild(box(0, 0, 200, 200, 0xF7F5F0));
    auto card = stage->addChild(make<Container>());
    card->setX(20);
    card->setY(20);
    card->graphics().beginFill(0xFFFFFF);
    card->graphics().lineStyle(1, 0xE2DDD3);
    card->graphics().drawRoundRect(0, 0, 80, 60, 16);
    auto glowing = card->addChild(box(10, 10, 20, 10, 0x417A6B));
    GlowFilter glow;
    glow.color = 0xD0B892;
    glowing->setFilters({glow});
    auto plain = card->addChild(box(40, 30, 30, 20, 0x756051));

    auto list = stage->addChild(make<Container>());
    list->setX(120);
    list->setY(20);
    // The rows are 25 high and 30 apart, so the view of 70 shows two whole rows and the top 10
    // pixels of the third.
    for (int i = 0; i < 5; ++i)
        list->addChild(box(0, i * 30, 60, 25, 0x333333 + i * 0x202020));
    list->setScrollRect(QRectF(0, 0, 60, 70));

    auto masked = stage->addChild(box(20, 110, 60, 60, 0xAA3333));
    auto mask = stage->addChild(make<Shape>());
    mask->graphics().beginFill(0);
    mask->graphics().drawCircle(50, 140, 25);
    masked->setMask(mask);

    auto shadowed = stage->addChild(make<Container>());
    shadowed->setX(110);
    shadowed->setY(120);
    // The two children overlap and share one shadow, so changing either affects the filtered
    // result of both.
    auto shadowedChild = shadowed->addChild(box(0, 0, 30, 30, 0x3366CC));
    shadowed->addChild(box(20, 20, 30, 30, 0xCC6633));
    DropShadowFilter shadow;
    shadow.distance = 6;
    shadow.blurX = shadow.blurY = 6;
    shadowed->setFilters({shadow});

    // Held separately from the Bitmap, so that a later step can change the pixels without calling
    // anything on the display object.
    auto pixels = std::make_shared<BitmapData>(10, 10, Transparency::Opaque, 0xFF8A8580);
    auto bitmap = stage->addChild(make<Bitmap>(pixels));
    bitmap->setX(170);
    bitmap->setY(170);

    render();
    // If the first picture already differed, failures in the steps below would say nothing about
    // repainting.
    ASSERT_EQ(differenceFromFresh(), "");

    // The steps build on one another: the masked object is hidden before it is shown, and the
    // resize comes last because the smaller stage also changes the size of the image. The lambdas
    // refer to the locals above, which must outlive the run.
    const std::vector<Mutation> mutations = {
        {"card moved by a fraction", [&] { card->setX(23.5); }},
        {"child beneath a filter repainted", [&] { repaint(*shadowedChild, 0x22AA22); }},
        {"filtered container moved by whole pixels", [&] { shadowed->setX(100); }},
        {"masked object hidden", [&] { masked->setVisible(false); }},
        {"masked object shown", [&] { masked->setVisible(true); }},
        {"mask moved", [&] { mask->setX(15); }},
        {"list scrolled", [&] { list->setScrollRect(QRectF(0, 45, 60, 70)); }},
        {"list child removed", [&] { list->removeChildAt(2); }},
        {"list child moved out of view", [&] { list->getChildAt(0)->setY(100); }},
        {"list child moved into view", [&] { list->getChildAt(0)->setY(50); }},
        {"card children swapped", [&] { card->swapChildrenAt(0, 1); }},
        {"bitmap pixels changed", [&] { pixels->fillRect(QRect(2, 2, 4, 4), 0xFF417A6B); }},
        {"glow colour changed",
         [&] {
             GlowFilter other = glow;
             other.color = 0xFF0000;
             glowing->setFilters({other});
         }},
        {"card faded", [&] { card->setAlpha(0.5); }},
        {"plain child rotated", [&] { plain->setRotation(30); }},
        {"new object on top", [&] { stage->addChild(box(60, 60, 30, 30, 0x000000)); }},
        {"stage resized", [&] { stage->setSize(180, 190); }},
    };
    expectEachRepaintedAsFresh(mutations);
}

// A line reaches past its path: a sharp corner's miter point, a square cap, a hairline's pixel under
// a scaled parent. Where it reached is repainted when it moves or goes.
TEST_F(RedrawTest, LinesAreRepaintedAsFarAsTheyReachPastTheirPath)
{
    stage->addChild(box(0, 0, 200, 200, 0xF7F5F0));
    auto mitered = stage->addChild(make<Shape>());
    // The sides rise 40 over 20, so the miter tip reaches about 3 / 0.447 = 6.7 pixels above the
    // corner, well beyond half the line's width. The ratio of about 2.2 is within the limit of 4,
    // so the point is not cut off.
    mitered->graphics().lineStyle(6, 0x417A6B, 1, PixelHinting::Off, LineScaleMode::Normal, CapsStyle::None,
                                  JointStyle::Miter, 4);
    mitered->graphics().moveTo(20, 60);
    mitered->graphics().lineTo(40, 20);
    mitered->graphics().lineTo(60, 60);
    auto capped = stage->addChild(make<Shape>());
    // A square cap extends the line by half its width, here 4 pixels, past each end.
    capped->graphics().lineStyle(8, 0xD0B892, 1, PixelHinting::Off, LineScaleMode::Normal, CapsStyle::Square);
    capped->graphics().moveTo(100, 30);
    capped->graphics().lineTo(160, 40);
    auto scaled = stage->addChild(make<Container>());
    // The scale enlarges the path and its moves: the rectangle covers 30 to 90 across on the
    // stage, and a shift of 5.5 becomes 16.5 pixels.
    scaled->setScaleX(3);
    scaled->setScaleY(3);
    auto hairline = scaled->addChild(make<Shape>());
    hairline->graphics().lineStyle(0, 0x756051);
    hairline->graphics().drawRect(10, 30, 20, 10);
    render();
    ASSERT_EQ(differenceFromFresh(), "");

    // The last step takes out the three line objects at indexes 1 to 3 and leaves the backdrop, so
    // any trace of a line would stand out against it.
    const std::vector<Mutation> mutations = {
        {"mitered corner moved", [&] { mitered->setY(50); }},
        {"square cap moved", [&] { capped->setX(-20); }},
        {"hairline moved", [&] { hairline->setX(5.5); }},
        {"all gone", [&] { stage->removeChildren(1, 3); }},
    };
    expectEachRepaintedAsFresh(mutations);
}

} // namespace
