#include "_public/_display/DrawShape.h"

#include "platform/display/Shape.h"
#include "platform/render/RenderFixture.h"
#include "platform/skin/CommandText.h"

#include <gtest/gtest.h>
#include <limits>

using platform::Shape;
using pub::DrawShape;
using rendertest::near;
using rendertest::RenderFixture;
using skintest::commandText;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(DrawShape, DashedLinesAlternateDashesAndGaps)
{
    struct Case
    {
        const char* what;
        QPointF from, to;
        double widths, grap;
        std::string commands;
    };
    const std::vector<Case> cases = {
        {"two dashes", {0, 0}, {12, 0}, 5, 2, "M0,0 L5,0 M7,0 L12,0"},
        {"the last dash is cut at the end", {0, 0}, {6, 8}, 5, 2, "M0,0 L3,4 M4.2,5.6 L6,8"},
        {"backwards", {10, 0}, {0, 0}, 4, 4, "M10,0 L6,0 M2,0 L0,0"},
        {"equal points: one dash of length 0", {3, 4}, {3, 4}, 5, 2, "M3,4 L3,4"},
        {"no dash length", {0, 0}, {12, 0}, 0, 2, ""},
        {"no gap", {0, 0}, {12, 0}, 5, -1, ""},
        {"a dash length that is no number", {0, 0}, {12, 0}, nan, 2, ""},
        {"a point that is no number", {0, 0}, {nan, 0}, 5, 2, ""},
    };
    for (const Case& c : cases) {
        auto shape = platform::make<Shape>();
        DrawShape::drawDashed(shape->graphics(), c.from, c.to, c.widths, c.grap);
        EXPECT_EQ(commandText(shape->graphics().commands()), c.commands) << c.what;
    }
}

TEST(DrawShape, LineAndTriangle)
{
    auto shape = platform::make<Shape>();
    DrawShape::drawline(shape->graphics());
    EXPECT_EQ(commandText(shape->graphics().commands()), "Line1,#ffffff M0,0 L50,0");

    shape->graphics().clear();
    DrawShape::triangle(shape->graphics(), 30, 30, 90, 90, 0x417A6B);
    EXPECT_EQ(commandText(shape->graphics().commands()),
              "Line1,#417a6b Fill#417a6b M0,0 L5,5 L0,10 L0,0 End");
}

class DrawGradientTest : public RenderFixture
{
protected:
    // Alphas along the fading axis of a 100 x 100 area drawn at the stage's origin.
    std::vector<int> alphas(bool horizontal, int mode, const std::vector<int>& positions)
    {
        auto shape = stage->addChild(platform::make<Shape>());
        DrawShape::drawGradient(shape->graphics(), 100, 100, 30, horizontal, mode);
        const QImage& image = render();
        std::vector<int> result;
        for (int p : positions)
            result.push_back(horizontal ? at(image, p, 50).alpha() : at(image, 50, p).alpha());
        stage->removeChild(*shape);
        return result;
    }
};

TEST_F(DrawGradientTest, BandsFadeTheEdgesOfASolidArea)
{
    struct Case
    {
        const char* what;
        bool horizontal;
        int mode;
        // At 1, 15, 29, 50, 70, 85 and 98 along the axis.
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"mode 0 fades in at the start", true, 0, {4, 128, 247, 255, 255, 255, 255}},
        {"mode 1 fades out at the end", true, 1, {255, 255, 255, 255, 255, 128, 13}},
        {"mode 2 fades at both ends", false, 2, {4, 128, 247, 255, 255, 128, 13}},
    };
    for (const Case& c : cases) {
        const std::vector<int> got = alphas(c.horizontal, c.mode, {1, 15, 29, 50, 70, 85, 98});
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.expected[i], 12) << c.what << " at index " << i;
    }
    auto shape = stage->addChild(platform::make<Shape>());
    DrawShape::drawGradient(shape->graphics());
    EXPECT_TRUE(near(at(render(), 60, 60), 0xFF666666)) << "the solid part in the second colour";
}

} // namespace
