/*
 * Builds small display trees on the fixture's stage, renders them and checks single pixels for
 * what should be covered, clipped, tinted or left empty. Coordinates are chosen so that each
 * checked point lies well inside one region, away from antialiased edges. Tests that loop over
 * cases reuse one stage and empty it after each case, because leftovers would show in the next
 * render.
 */
#include "RenderFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Container.h"
#include "platform/display/FrameClip.h"
#include "platform/display/Graphics.h"
#include "platform/display/StateButton.h"

#include <functional>
#include <vector>

using namespace platform;
using rendertest::near;
using rendertest::RenderFixture;

namespace {

// Adds nothing to the shared fixture; it only gives these tests a suite of their own.
class DisplayRenderTest : public RenderFixture
{
};

TEST_F(DisplayRenderTest, TransformsChainFromTheStageDown)
{
    auto outer = stage->addChild(make<Container>());
    outer->setX(100);
    outer->setScaleX(2);
    auto inner = outer->addChild(make<Container>());
    inner->setRotation(90);
    // 10 x 20 at the inner origin: a quarter turn makes it 20 wide to the left, then doubled.
    inner->addChild(box(0, 0, 10, 20, 0xFF0000));

    const QImage& image = render();
    // The box spans -20..0 by 0..10 after the turn, -40..0 after doubling x, and 60..100 on the
    // stage. So 70 and 80 are inside, 55 and 105 lie to either side, and row 15 is below it.
    EXPECT_TRUE(near(at(image, 80, 5), 0xFFFF0000));
    EXPECT_TRUE(near(at(image, 70, 5), 0xFFFF0000));
    EXPECT_TRUE(near(at(image, 55, 5), 0x00000000));
    EXPECT_TRUE(near(at(image, 105, 5), 0x00000000));
    EXPECT_TRUE(near(at(image, 80, 15), 0x00000000));
}

struct MaskCase
{
    const char* name;
    // A factory and not an object, so the mask is created while its case runs.
    std::function<std::shared_ptr<DisplayObject>()> make;
};

// The masked box is red, 0..100; the mask covers 0..50 and more than the box (to 150 on the right) and
// is green, so that it would show if drawn.
TEST_F(DisplayRenderTest, MasksClipAndAreNotDrawn)
{
    // The forms differ in what the mask is built from. The added line stays in the top left
    // corner, away from the checked points.
    const std::vector<MaskCase> cases = {
        {"plain shape", [] { return box(0, 0, 150, 50, 0x00FF00); }},
        {"container",
         [] {
             auto holder = make<Container>();
             holder->addChild(box(0, 0, 150, 50, 0x00FF00));
             return std::shared_ptr<DisplayObject>(holder);
         }},
        {"shape with a line",
         [] {
             auto shape = box(0, 0, 150, 50, 0x00FF00);
             shape->graphics().lineStyle(1, 0x00FF00);
             shape->graphics().moveTo(0, 0);
             shape->graphics().lineTo(1, 0);
             return shape;
         }},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto content = stage->addChild(box(0, 0, 100, 100, 0xFF0000));
        // The mask is also a child of the stage, added after the content, so it would cover the
        // red in green if it were drawn normally.
        content->setMask(stage->addChild(c.make()));

        const QImage& image = render();
        // The points are one in both shapes, one in the box but below the mask's 50, and one in
        // the mask but beyond the box's 100.
        EXPECT_TRUE(near(at(image, 25, 25), 0xFFFF0000));
        EXPECT_TRUE(near(at(image, 25, 75), 0x00000000)) << "outside the mask";
        EXPECT_TRUE(near(at(image, 125, 25), 0x00000000)) << "the mask itself";
        stage->removeChildren();
    }
}

TEST_F(DisplayRenderTest, MaskFollowsItsOwnPlaceInTheTree)
{
    auto holder = stage->addChild(make<Container>());
    holder->setX(50);
    auto content = holder->addChild(box(0, 0, 100, 100, 0xFF0000));
    // On the stage itself, so its coordinates are the stage's.
    auto mask = stage->addChild(box(0, 0, 100, 100, 0x000000));
    // Content covers 50..150 on the stage and the mask 100..200, so only 100..150 shows. Read in
    // the holder's coordinates the mask would start at 150 and hide everything.
    mask->setX(100);
    content->setMask(mask);

    const QImage& image = render();
    EXPECT_TRUE(near(at(image, 75, 50), 0x00000000));
    EXPECT_TRUE(near(at(image, 125, 50), 0xFFFF0000));
}

TEST_F(DisplayRenderTest, ScrollRectShowsItsWindowAtTheOrigin)
{
    auto view = stage->addChild(make<Container>());
    view->setX(20);
    view->setY(20);
    // Four 100 x 100 quadrants.
    view->addChild(box(0, 0, 100, 100, 0xFF0000));
    view->addChild(box(100, 0, 100, 100, 0x00FF00));
    view->addChild(box(0, 100, 100, 100, 0x0000FF));
    view->addChild(box(100, 100, 100, 100, 0xFFFF00));
    // Content point 90,90 moves to the view's origin at 20,20, so the seam at 100 appears at 30
    // and the window ends at 60. Stage points 25 and 55 then show content 95 and 125, one on each
    // side of the seam.
    view->setScrollRect(QRectF(90, 90, 40, 40));

    const QImage& image = render();
    EXPECT_TRUE(near(at(image, 25, 25), 0xFFFF0000));
    EXPECT_TRUE(near(at(image, 55, 25), 0xFF00FF00));
    EXPECT_TRUE(near(at(image, 25, 55), 0xFF0000FF));
    EXPECT_TRUE(near(at(image, 55, 55), 0xFFFFFF00));
    EXPECT_TRUE(near(at(image, 65, 65), 0x00000000)) << "past the window";
    EXPECT_TRUE(near(at(image, 15, 15), 0x00000000)) << "before the window";
}

struct ColorCase
{
    const char* name;
    // Changes a default transform, so each case states only what differs.
    std::function<void(ColorTransform&)> set;
    quint32 expected; // of a 0x804020 box
};

TEST_F(DisplayRenderTest, ColourTransformsApplyToTheSubtree)
{
    // The box starts opaque. Halving its alpha gives 0x80, and an offset of -128 gives 255 - 128 =
    // 127, or 0x7F. Tints replace the colour but keep the alpha apart from its multiplier.
    const std::vector<ColorCase> cases = {
        {"alpha multiplier", [](ColorTransform& t) { t.alphaMultiplier = 0.5; }, 0x80804020},
        {"tint", [](ColorTransform& t) { t.setColor(0x00FF00); }, 0xFF00FF00},
        {"multipliers and offsets",
         [](ColorTransform& t) {
             // Red 0x80 is halved to 0x40, green stays 0x40, and blue 0x20 plus 100 is 132, or
             // 0x84.
             t.redMultiplier = 0.5;
             t.blueOffset = 100;
         },
         0xFF404084},
        {"tint at half alpha",
         [](ColorTransform& t) {
             t.setColor(0x0000FF);
             t.alphaMultiplier = 0.5;
         },
         0x800000FF},
        {"alpha offset", [](ColorTransform& t) { t.alphaOffset = -128; }, 0x7F804020},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto holder = stage->addChild(make<Container>());
        holder->addChild(box(0, 0, 50, 50, 0x804020));
        ColorTransform transform;
        c.set(transform);
        // Set on the parent and not on the box, so the colour has to reach the child through the
        // tree.
        holder->setColorTransform(transform);
        const QImage& image = render();
        EXPECT_TRUE(near(at(image, 25, 25), c.expected));
        EXPECT_TRUE(near(at(image, 75, 75), 0x00000000));
        stage->removeChildren();
    }
}

TEST_F(DisplayRenderTest, HiddenAndTransparentObjectsDrawNothing)
{
    auto hidden = stage->addChild(box(0, 0, 50, 50, 0xFF0000));
    hidden->setVisible(false);
    auto clear = stage->addChild(box(50, 0, 50, 50, 0xFF0000));
    clear->setAlpha(0);
    auto holder = stage->addChild(make<Container>());
    // The child keeps its own visible flag, so only the parent can be what hides it.
    holder->setVisible(false);
    holder->addChild(box(100, 0, 50, 50, 0xFF0000));
    // A plain visible box as a control: it shows that the empty pixels are not due to a render
    // that drew nothing.
    stage->addChild(box(150, 0, 50, 50, 0x0000FF));

    const QImage& image = render();
    EXPECT_TRUE(near(at(image, 25, 25), 0x00000000));
    EXPECT_TRUE(near(at(image, 75, 25), 0x00000000));
    EXPECT_TRUE(near(at(image, 125, 25), 0x00000000));
    EXPECT_TRUE(near(at(image, 175, 25), 0xFF0000FF));
}

TEST_F(DisplayRenderTest, ButtonsShowTheirStateAndClipsTheirFrame)
{
    auto button = stage->addChild(make<StateButton>());
    button->setUpState(box(0, 0, 50, 50, 0xFF0000));
    button->setOverState(box(0, 0, 50, 50, 0x00FF00));
    // Black, so it would be noticed if the hit area were drawn over the visible state.
    button->setHitTestState(box(0, 0, 50, 50, 0x000000));
    auto clip = stage->addChild(make<FrameClip>());
    clip->setX(100);
    clip->addFrame({box(0, 0, 50, 50, 0x0000FF)});
    clip->addFrame({box(0, 0, 50, 50, 0xFFFF00)});

    // Before any input the button shows its up state and the clip its first frame.
    EXPECT_TRUE(near(at(render(), 25, 25), 0xFFFF0000));
    EXPECT_TRUE(near(at(render(), 125, 25), 0xFF0000FF));

    // The point lies within the button's hit area, which switches it to the over state. Frames
    // count from 1, so going to 2 shows the yellow one.
    stage->pointerMove(QPointF(25, 25));
    clip->gotoAndStop(2);
    // Rendered again, since the changes above have to appear in a new picture.
    EXPECT_TRUE(near(at(render(), 25, 25), 0xFF00FF00));
    EXPECT_TRUE(near(at(render(), 125, 25), 0xFFFFFF00));
}

TEST_F(DisplayRenderTest, BitmapsDrawTheirPixelsWithOrWithoutSmoothing)
{
    auto data = std::make_shared<BitmapData>(2, 1);
    data->setPixel32(0, 0, 0xFF000000);
    data->setPixel32(1, 0, 0xFFFFFFFF);
    const std::vector<std::pair<Smoothing, bool>> cases = {{Smoothing::Off, false}, {Smoothing::On, true}};
    for (const auto& [smoothing, blended] : cases) {
        auto bitmap = stage->addChild(make<Bitmap>(data, PixelSnapping::Auto, smoothing));
        bitmap->setScaleX(50);
        bitmap->setScaleY(50);
        // Each pixel is stretched to 50 x 50, so column 45 lies in the black one but close enough
        // to the white one for smoothing to lighten it.
        const QColor middle = at(render(), 45, 25);
        if (blended)
            EXPECT_GT(middle.red(), 40) << "smoothed between the two pixels";
        else
            EXPECT_EQ(middle.red(), 0) << "nearest pixel";
        stage->removeChildren();
    }
}

} // namespace
