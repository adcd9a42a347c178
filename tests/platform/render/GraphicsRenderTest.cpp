/*
 * Draws vector graphics on a stage, renders it and compares single pixels with colours worked out
 * by hand, so fills, lines, gradients and bitmap fills are checked by what reaches the image. Each
 * test adds a shape, records drawing calls in its graphics, calls render() and samples the
 * picture. Tests that loop over a table share one stage, so each pass takes its shape off before
 * the next. Two tests render twice, to check that a later frame follows a changed bitmap or
 * drawing. Colours are written alpha first, with the channels not multiplied by alpha.
 */
#include "RenderFixture.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"

#include <QtMath>
#include <functional>
#include <vector>

using namespace platform;
using rendertest::near;
using rendertest::RenderFixture;

namespace {

class GraphicsRenderTest : public RenderFixture
{
};

TEST_F(GraphicsRenderTest, SolidFillsKeepTheirColourAndAlphaAndFillEvenOdd)
{
    auto shape = stage->addChild(make<Shape>());
    Graphics& g = shape->graphics();
    g.beginFill(0x336699);
    g.drawRect(10, 10, 40, 40);
    // An alpha of 0.5 comes out as 0x80 while red stays 0xFF, so the pixel read back is
    // 0x80FF0000.
    g.beginFill(0xFF0000, 0.5);
    g.drawRect(60, 10, 40, 40);
    // Two rectangles in one fill: the inner one is a hole.
    g.beginFill(0x00AA00);
    // The outer box spans 110 to 170 across and the inner one 125 to 155. Pixel (115, 15) lies in
    // the outer box alone and is filled; (140, 40) lies in both, an even count, and stays empty.
    g.drawRect(110, 10, 60, 60);
    g.drawRect(125, 25, 30, 30);
    g.endFill();
    g.beginFill(0x000000);
    g.drawRoundRect(10, 100, 60, 60, 30);
    g.endFill();

    const QImage& image = render();
    EXPECT_TRUE(near(at(image, 30, 30), 0xFF336699));
    EXPECT_TRUE(near(at(image, 80, 30), 0x80FF0000));
    EXPECT_TRUE(near(at(image, 115, 15), 0xFF00AA00));
    EXPECT_TRUE(near(at(image, 140, 40), 0x00000000));
    EXPECT_TRUE(near(at(image, 40, 130), 0xFF000000));
    // With a corner radius of 15, half the 30 passed, the corner's arc is centred on (25, 115).
    // This pixel is about 19 away from that centre, so no ink reaches it, though it is inside the
    // plain rectangle.
    EXPECT_TRUE(near(at(image, 11, 101), 0x00000000)) << "the rounded corner is cut";
    EXPECT_TRUE(near(at(image, 5, 5), 0x00000000));
}

struct LineCase
{
    const char* name;
    // Width in the shape's own units, before scaling; 0 asks for a hairline.
    double thickness;
    double scale;
    double centre; // device row coordinate of the line
    int inkedRows;
};

// A horizontal line near device row 40: how many rows get ink.
TEST_F(GraphicsRenderTest, HairlinesStayOnePixelWhateverTheScale)
{
    // The centres put the line's edges on whole rows, since a partly covered row would count as
    // inked too. A width of 2.5 at scale 2 is 5 device pixels: around 40.5 it covers 38 to 43,
    // five full rows. A width of 4 around 40 covers 38 to 42, four rows.
    const std::vector<LineCase> cases = {
        {"hairline, scaled up", 0, 4, 40.5, 1},
        {"one pixel line, scaled up", 1, 4, 40, 4},
        {"fractional width", 2.5, 2, 40.5, 5},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto shape = stage->addChild(make<Shape>());
        shape->setScaleX(c.scale);
        shape->setScaleY(c.scale);
        shape->graphics().lineStyle(c.thickness, 0x000000, 1, PixelHinting::Off, LineScaleMode::Normal,
                                    CapsStyle::None);
        // Dividing by the scale cancels the shape's own scaling, so the line lands on the device
        // row given. Its ends reach 20 to 160 at scale 4 and 10 to 80 at scale 2, so column 60
        // crosses it in both.
        shape->graphics().moveTo(5, c.centre / c.scale);
        shape->graphics().lineTo(40, c.centre / c.scale);

        const QImage& image = render();
        int inked = 0;
        for (int y = 0; y < 100; ++y)
            inked += at(image, 60, y).alpha() > 0 ? 1 : 0;
        EXPECT_EQ(inked, c.inkedRows);
        // Row 40 is inside the line in each case, so it must be nearly opaque; the count alone
        // would accept faint ink.
        EXPECT_GT(at(image, 60, 40).alpha(), 200);
        // A line left on the stage would add its rows to the next case's count.
        stage->removeChild(*shape);
    }
}

struct GradientCase
{
    const char* name;
    GradientType type;
    SpreadMethod spread;
    QTransform matrix;
    QPoint sample;
    quint32 expected;
};

// Red to blue over a 100 px box from x = 50 (createGradientBox), on a 200 x 200 rectangle.
TEST_F(GraphicsRenderTest, GradientsFollowTheirBoxRatiosAndSpread)
{
    const QTransform across = createGradientBox(100, 200, 0, 50, 0);
    // A quarter turn: the gradient runs down the box's width, 50 to 150.
    const QTransform down = createGradientBox(100, 200, M_PI / 2, 50, 0);
    // Position is (x - 50) / 100. At x = 175 it is 1.25: reflected it becomes 0.75, mostly blue,
    // and repeated 0.25, mostly red. The radial box has its centre at (100, 100) and a radius of
    // 50, so (100, 155) is past the rim and takes the last colour.
    const std::vector<GradientCase> cases = {
        {"start", GradientType::Linear, SpreadMethod::Pad, across, {51, 100}, 0xFFFD0002},
        {"midpoint", GradientType::Linear, SpreadMethod::Pad, across, {100, 100}, 0xFF800080},
        {"end", GradientType::Linear, SpreadMethod::Pad, across, {149, 100}, 0xFF0200FD},
        {"padded before", GradientType::Linear, SpreadMethod::Pad, across, {10, 100}, 0xFFFF0000},
        {"padded after", GradientType::Linear, SpreadMethod::Pad, across, {190, 100}, 0xFF0000FF},
        {"reflected", GradientType::Linear, SpreadMethod::Reflect, across, {175, 100}, 0xFF4000BF},
        {"repeated", GradientType::Linear, SpreadMethod::Repeat, across, {175, 100}, 0xFFBF0040},
        {"rotated a quarter", GradientType::Linear, SpreadMethod::Pad, down, {10, 60}, 0xFFE4001B},
        {"radial centre",
         GradientType::Radial,
         SpreadMethod::Pad,
         createGradientBox(100, 100, 0, 50, 50),
         {100, 100},
         0xFFFF0000},
        {"radial rim",
         GradientType::Radial,
         SpreadMethod::Pad,
         createGradientBox(100, 100, 0, 50, 50),
         {100, 155},
         0xFF0000FF},
    };
    for (const GradientCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto shape = stage->addChild(make<Shape>());
        shape->graphics().beginGradientFill(c.type, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255}, c.matrix,
                                            c.spread);
        shape->graphics().drawRect(0, 0, 200, 200);
        // The tolerance of 8 absorbs where in a pixel the gradient is sampled: half a pixel is
        // 0.005 of the box, over one level of a channel.
        EXPECT_TRUE(near(at(render(), c.sample.x(), c.sample.y()), c.expected, 8));
        stage->removeChild(*shape);
    }
}

TEST_F(GraphicsRenderTest, GradientAlphasAndHardStopsAreKept)
{
    auto shape = stage->addChild(make<Shape>());
    // Two stops at ratio 128: a hard edge from half-transparent green to opaque black.
    shape->graphics().beginGradientFill(GradientType::Linear, {0x00FF00, 0x00FF00, 0x000000, 0x000000},
                                        {0.5, 0.5, 1, 1}, {0, 128, 128, 255}, createGradientBox(200, 10));
    // Ratio 128 of 255 falls at about x = 100 on the 200 pixel box, so the samples at 90 and 110
    // stand well clear of the edge on either side.
    shape->graphics().drawRect(0, 0, 200, 10);
    const QImage& image = render();
    EXPECT_TRUE(near(at(image, 90, 5), 0x8000FF00));
    EXPECT_TRUE(near(at(image, 110, 5), 0xFF000000));
}

struct BitmapFillCase
{
    const char* name;
    Repeat repeat;
    QTransform matrix;
    QPoint sample;
    quint32 expected;
};

// A 2 x 2 bitmap (red, green / blue, white) filling a 12 x 12 square.
TEST_F(GraphicsRenderTest, BitmapFillsRepeatOrClampTheirEdges)
{
    auto bitmap = std::make_shared<BitmapData>(2, 2);
    bitmap->setPixel32(0, 0, 0xFFFF0000);
    bitmap->setPixel32(1, 0, 0xFF00FF00);
    bitmap->setPixel32(0, 1, 0xFF0000FF);
    bitmap->setPixel32(1, 1, 0xFFFFFFFF);
    const QTransform doubled = QTransform::fromScale(2, 2);
    // Unscaled, a repeated sample takes its coordinates modulo 2: (3, 5) reads bitmap pixel (1,
    // 1), white. Clamped, (9, 0) stays on the last column and reads (1, 0), green. Doubled, each
    // bitmap pixel covers two, so x = 5 is column 2, which wraps to 0, red.
    const std::vector<BitmapFillCase> cases = {
        {"inside", Repeat::Yes, {}, {1, 0}, 0xFF00FF00},
        {"repeated across", Repeat::Yes, {}, {2, 0}, 0xFFFF0000},
        {"repeated down and across", Repeat::Yes, {}, {3, 5}, 0xFFFFFFFF},
        {"clamped right", Repeat::No, {}, {9, 0}, 0xFF00FF00},
        {"clamped below", Repeat::No, {}, {0, 9}, 0xFF0000FF},
        {"clamped corner", Repeat::No, {}, {10, 10}, 0xFFFFFFFF},
        {"scaled by the matrix", Repeat::Yes, doubled, {3, 1}, 0xFF00FF00},
        {"scaled and repeated", Repeat::Yes, doubled, {5, 1}, 0xFFFF0000},
    };
    for (const BitmapFillCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto shape = stage->addChild(make<Shape>());
        shape->graphics().beginBitmapFill(bitmap, c.matrix, c.repeat);
        shape->graphics().drawRect(0, 0, 12, 12);
        EXPECT_TRUE(near(at(render(), c.sample.x(), c.sample.y()), c.expected));
        stage->removeChild(*shape);
    }
}

TEST_F(GraphicsRenderTest, BitmapFillShowsTheBitmapsNewPixels)
{
    auto bitmap = std::make_shared<BitmapData>(4, 4, Transparency::Opaque, 0xFFFF0000);
    auto shape = stage->addChild(make<Shape>());
    shape->graphics().beginBitmapFill(bitmap);
    shape->graphics().drawRect(0, 0, 8, 8);
    EXPECT_TRUE(near(at(render(), 1, 1), 0xFFFF0000));

    // Only the bitmap changes here; the shape's drawing calls are not repeated, so the new colour
    // must come through the fill already recorded.
    bitmap->fillRect(QRect(0, 0, 4, 4), 0xFF0000FF);
    EXPECT_TRUE(near(at(render(), 1, 1), 0xFF0000FF));
}

TEST_F(GraphicsRenderTest, LinesDrawnWhileAFillIsOpenGoAboveIt)
{
    auto shape = stage->addChild(make<Shape>());
    shape->graphics().beginFill(0xFFFFFF);
    shape->graphics().lineStyle(4, 0xFF0000);
    shape->graphics().drawRect(20, 20, 100, 100);
    shape->graphics().endFill();
    const QImage& image = render();
    // The line is 4 wide around x = 20, covering 18 to 22. Pixel 20 is in its inner half, which
    // the white fill covers too, so red there shows that the line is on top.
    EXPECT_TRUE(near(at(image, 20, 70), 0xFFFF0000));
    EXPECT_TRUE(near(at(image, 70, 70), 0xFFFFFFFF));
}

// A box's fill and line start from one outline: redrawn elsewhere, both move and nothing stays behind.
TEST_F(GraphicsRenderTest, AFilledAndLinedBoxRedrawnElsewhereLeavesNothingBehind)
{
    auto shape = stage->addChild(make<Shape>());
    Graphics& g = shape->graphics();
    const auto drawBox = [&](double x, double y) {
        g.beginFill(0xFFFFFF);
        g.lineStyle(4, 0xFF0000);
        g.drawRoundRect(x, y, 60, 60, 12);
        g.endFill();
    };
    drawBox(20, 20);
    // This frame puts the first box in the picture, so that the next one has something to remove.
    render();
    g.clear();
    // The first box ends at 82 with its line and this one starts at 108, so the old samples cannot
    // be covered by the new box.
    drawBox(110, 110);
    const QImage& image = render();
    EXPECT_EQ(at(image, 20, 50).alpha(), 0) << "the old line is gone";
    EXPECT_EQ(at(image, 50, 50).alpha(), 0) << "the old fill is gone";
    EXPECT_TRUE(near(at(image, 110, 140), 0xFFFF0000));
    EXPECT_TRUE(near(at(image, 140, 140), 0xFFFFFFFF));
    EXPECT_EQ(differenceFromFresh(), "");
}

} // namespace
