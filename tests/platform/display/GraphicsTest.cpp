/*
 * Checks how drawing calls turn into bounds, fill and line paths, and normalised styles. Most
 * tests draw through g, a reference taken from a fresh Shape per test, then read back what was
 * recorded: bounds() and rect() for extents, commands() for the stored calls, parts() for the
 * paths in drawing order. Fill and line styles stay open until they are replaced, ended or
 * cleared, so the order of style and draw calls decides which part a shape lands in. The gradient
 * box test needs no fixture, as it just maps points through a matrix.
 */
#include "DisplayFixture.h"
#include "platform/display/BitmapData.h"

#include <QtMath>
#include <functional>

using namespace platform;
using displaytest::DisplayFixture;

namespace {

class GraphicsTest : public DisplayFixture
{
public:
    // Must stay declared before g, which is initialised from it: members are set up in declaration
    // order.
    std::shared_ptr<Shape> shape = make<Shape>();
    Graphics& g = shape->graphics();

    void TearDown() override
    {
        // g came from this shape, so nothing may draw through it once the shape is let go.
        shape.reset();
        DisplayFixture::TearDown();
    }
};

TEST(GradientBoxTest, FollowsTheGradientBoxRule)
{
    struct Case
    {
        const char* name;
        double width, height, rotation, tx, ty;
        // Where the unit gradient's ends (-819.2, 0) and (819.2, 0) land.
        QPointF start, end;
    };
    // The gradient is centred on the box and stretched by the width, even when turned. In the
    // vertical case the centre is (50, 25) and half the width is 50, so it runs from y -25 to 75
    // and overshoots a box just 50 high.
    const std::vector<Case> cases = {
        {"horizontal", 100, 50, 0, 10, 20, {10, 45}, {110, 45}},
        {"vertical, length is the width", 100, 50, M_PI / 2, 0, 0, {50, -25}, {50, 75}},
        {"reversed", 200, 20, M_PI, 0, 0, {200, 10}, {0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QTransform m = createGradientBox(c.width, c.height, c.rotation, c.tx, c.ty);
        const QPointF start = m.map(QPointF(-819.2, 0));
        const QPointF end = m.map(QPointF(819.2, 0));
        // The sine and cosine of M_PI / 2 and M_PI are not exact in floating point, hence the
        // tolerance.
        EXPECT_NEAR(start.x(), c.start.x(), 1e-9);
        EXPECT_NEAR(start.y(), c.start.y(), 1e-9);
        EXPECT_NEAR(end.x(), c.end.x(), 1e-9);
        EXPECT_NEAR(end.y(), c.end.y(), 1e-9);
    }
    const QTransform m = createGradientBox(100, 50, 0, 10, 20);
    // The unit gradient spans 1638.4, from -819.2 to 819.2, so each scale is the box's side
    // divided by that.
    EXPECT_DOUBLE_EQ(m.m11(), 100 / 1638.4);
    EXPECT_DOUBLE_EQ(m.m22(), 50 / 1638.4);
    // The offset is the centre of the box, not its corner: 10 + 100 / 2 = 60 and 20 + 50 / 2 = 45.
    EXPECT_DOUBLE_EQ(m.dx(), 60);
    EXPECT_DOUBLE_EQ(m.dy(), 45);
}

TEST_F(GraphicsTest, BoundsGrowWhileRecordingWithHalfTheStroke)
{
    g.beginFill(0xFFFFFF);
    g.drawRect(0, 0, 100, 50);
    EXPECT_EQ(g.bounds(), QRectF(0, 0, 100, 50));

    g.lineStyle(4, 0x000000);
    g.moveTo(0, 0);
    g.lineTo(200, 0);
    // Half of the stroke, 2, widens the line's own extent to x -2..202 and y -2..2. The rectangle
    // was drawn before the line style was set, so its bottom edge stays at 50 and the height is
    // 52. rect() leaves the stroke out.
    EXPECT_EQ(g.bounds(), QRectF(-2, -2, 204, 52));
    EXPECT_EQ(g.rect(), QRectF(0, 0, 200, 50));

    g.lineStyle(0);
    g.drawCircle(300, 0, 10);
    EXPECT_EQ(g.bounds().right(), 310) << "a hairline adds nothing";

    // Called without arguments, lineStyle ends the line, so after endFill nothing is open and the
    // drawing below leaves no mark on the bounds.
    g.lineStyle();
    g.endFill();
    g.moveTo(1000, 1000);
    g.lineTo(2000, 2000);
    EXPECT_EQ(g.bounds().right(), 310) << "neither filled nor stroked";
}

TEST_F(GraphicsTest, CurveBoundsFollowTheCurveNotItsControlPoint)
{
    g.beginFill(0);
    g.moveTo(0, 0);
    // A quadratic curve reaches half way to its control point here: at t = 0.5, y is 0.5 * 100 =
    // 50.
    g.curveTo(50, 100, 100, 0);
    EXPECT_EQ(g.bounds(), QRectF(0, 0, 100, 50));
}

TEST_F(GraphicsTest, PartsKeepDrawingOrderWithLinesAboveTheirFill)
{
    g.lineStyle(1, 0x111111);
    g.moveTo(0, 0);
    g.lineTo(10, 0);
    // The line to (10, 0) was drawn before this fill began, so it becomes a part of its own
    // beneath the fill. The lines drawn from here on come after the fill in the list.
    g.beginFill(0x222222);
    g.lineTo(10, 10);
    g.lineStyle(2, 0x333333);
    g.lineTo(0, 10);
    g.beginFill(0x444444, 0.5);
    g.drawRoundRect(0, 0, 20, 20, 8);
    g.endFill();

    const auto& parts = g.parts();
    std::vector<std::string> order;
    for (const GraphicsPart& part : parts) {
        if (const auto* fill = std::get_if<FillPart>(&part))
            order.push_back("fill " + std::to_string(std::get<SolidFill>(fill->style).color));
        else
            order.push_back("line " + std::to_string(std::get<StrokePart>(part).style.color));
    }
    // The colours print in decimal: 1118481 is 0x111111, 2236962 is 0x222222, 3355443 is 0x333333
    // and 4473924 is 0x444444.
    EXPECT_EQ(order, (std::vector<std::string>{"line 1118481", "fill 2236962", "line 1118481", "line 3355443",
                                               "fill 4473924", "line 3355443"}));
    // The first fill is closed back to its start.
    EXPECT_TRUE(std::get<FillPart>(parts[1]).path.contains(QPointF(8, 5)));
    // The fill starts at the pen's position (10, 0) and runs over (10, 10) and (0, 10), so the
    // closing edge is x + y = 10. (8, 5) lies beyond it and inside; (2, 5) is cut off.
    EXPECT_FALSE(std::get<FillPart>(parts[1]).path.contains(QPointF(2, 5)));
}

// A box filled and lined gets one outline for both; what is drawn after it, or with only one of the two
// open, goes to each path on its own.
TEST_F(GraphicsTest, AFillAndItsLineHoldJustTheShapesDrawnWithEach)
{
    const QRectF box(10, 10, 40, 30);
    const auto boxPath = [&](QPainterPath path = QPainterPath()) {
        path.addRoundedRect(box, 4, 4);
        // Path equality compares elements, so the expected path must also end with the move that
        // puts the pen at the box's corner. The 8 passed to drawRoundRect is a diameter, hence
        // radii of 4.
        path.moveTo(box.topLeft());
        return path;
    };
    const auto squarePath = [](QPainterPath path = QPainterPath()) {
        path.addRect(60, 0, 10, 10);
        path.moveTo(60, 0);
        return path;
    };
    const auto circlePath = [](QPainterPath path) {
        path.addEllipse(QPointF(80, 30), 10, 10);
        path.moveTo(90, 30);
        return path;
    };
    struct Case
    {
        const char* name;
        std::function<void(Graphics&)> draw;
        // Each part in order: "fill" or the line's thickness, and its path.
        std::vector<std::pair<std::string, QPainterPath>> parts;
    };
    const std::vector<Case> cases{
        {"a box",
         [&](Graphics& g) {
             g.beginFill(0x222222);
             g.lineStyle(2, 0x333333);
             g.drawRoundRect(box.x(), box.y(), box.width(), box.height(), 8);
             g.endFill();
         },
         {{"fill", boxPath()}, {"2", boxPath()}}},
        {"a circle after the box",
         [&](Graphics& g) {
             g.lineStyle(2, 0x333333);
             g.beginFill(0x222222);
             g.drawRoundRect(box.x(), box.y(), box.width(), box.height(), 8);
             g.drawCircle(80, 30, 10);
             g.endFill();
         },
         {{"fill", circlePath(boxPath())}, {"2", circlePath(boxPath())}}},
        {"a line begun inside the fill",
         [&](Graphics& g) {
             g.beginFill(0x222222);
             g.drawRect(60, 0, 10, 10);
             g.lineStyle(2, 0x333333);
             g.drawRoundRect(box.x(), box.y(), box.width(), box.height(), 8);
             g.endFill();
         },
         {{"fill", boxPath(squarePath())}, {"2", boxPath()}}},
        {"another line after the box",
         [&](Graphics& g) {
             g.beginFill(0x222222);
             g.lineStyle(2, 0x333333);
             g.drawRoundRect(box.x(), box.y(), box.width(), box.height(), 8);
             g.lineStyle(3, 0x444444);
             g.drawRect(60, 0, 10, 10);
             g.endFill();
         },
         {{"fill", squarePath(boxPath())}, {"2", boxPath()}, {"3", squarePath()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one Graphics, so parts and open styles of the previous case have to go
        // first.
        g.clear();
        c.draw(g);
        const auto& parts = g.parts();
        ASSERT_EQ(parts.size(), c.parts.size());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "part " << i);
            if (const auto* fill = std::get_if<FillPart>(&parts[i])) {
                EXPECT_EQ("fill", c.parts[i].first);
                EXPECT_TRUE(fill->path == c.parts[i].second);
            } else {
                const auto& line = std::get<StrokePart>(parts[i]);
                EXPECT_EQ(std::to_string(int(line.style.thickness)), c.parts[i].first);
                EXPECT_TRUE(line.path == c.parts[i].second);
            }
        }
    }
}

TEST_F(GraphicsTest, ClearDropsEverything)
{
    auto data = std::make_shared<BitmapData>(2, 2);
    g.lineStyle(3);
    g.beginBitmapFill(data);
    g.drawRect(0, 0, 10, 10);
    const quint64 revision = g.revision();

    g.clear();

    EXPECT_TRUE(g.empty());
    EXPECT_TRUE(g.parts().empty());
    EXPECT_TRUE(g.bounds().isNull());
    EXPECT_GT(g.revision(), revision);
    // Without an open fill or line this rectangle must not count.
    g.drawRect(0, 0, 10, 10);
    EXPECT_TRUE(g.bounds().isNull()) << "the fill and line ended with clear";
}

TEST_F(GraphicsTest, GradientStopsAreNormalised)
{
    g.beginGradientFill(GradientType::Radial, {0xFF0000, 0x00FF00, 0x0000FF}, {1, 2}, {-5, 300, 7},
                        createGradientBox(10, 10), SpreadMethod::Reflect, 0.5);
    const auto& begin = std::get<gfx::BeginFill>(g.commands().back());
    const auto& gradient = std::get<GradientFill>(begin.fill);
    // Three colours, two alphas and three ratios make two stops, the length of the shortest list.
    // Alpha 2 is clamped to 1, and ratios -5 and 300 to 0 and 255.
    EXPECT_EQ(gradient.colors, (std::vector<quint32>{0xFF0000, 0x00FF00}));
    EXPECT_EQ(gradient.alphas, (std::vector<double>{1, 1}));
    EXPECT_EQ(gradient.ratios, (std::vector<int>{0, 255}));
    EXPECT_EQ(gradient.spread, SpreadMethod::Reflect);
}

TEST_F(GraphicsTest, RoundRectCornersDefaultToRoundAndStayInside)
{
    g.beginFill(0);
    g.drawRoundRect(0, 0, 100, 40, 20);
    g.drawRoundRect(200, 0, 10, 10, 80, 80);
    // Index 0 holds the beginFill, so the first rectangle is at 1.
    const auto& first = std::get<gfx::DrawRoundRect>(g.commands()[1]);
    EXPECT_EQ(first.ellipseHeight, 20);
    const QPainterPath& path = std::get<FillPart>(g.parts()[0]).path;
    // With a radius of 10 the corner's arc is centred on (10, 10), and (1, 1) is about 12.7 away
    // from it.
    EXPECT_FALSE(path.contains(QPointF(1, 1))) << "the corner is cut";
    EXPECT_TRUE(path.contains(QPointF(50, 1)));
    EXPECT_TRUE(path.contains(QPointF(205, 5))) << "radii clamp to the box";
}

} // namespace
