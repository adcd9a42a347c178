/*
 * Stretches containers that carry a scale9 rectangle and checks where their children and outlines
 * end up. The fixture loads two symbols, a panel with fixed margins on four sides and a bar with
 * margins at its left and right ends. The tests set a width or height and then read child
 * rectangles, hit tests or the gradient matrix. Corner pieces should keep their size while the
 * middle takes up the difference.
 */
#include "SkinFixture.h"
#include "platform/display/Shape.h"
#include "platform/skin/Scale9Container.h"
#include "platform/text/TextField.h"

using namespace platform;
using skintest::SkinFixture;

namespace {

class SkinScale9Test : public SkinFixture
{
protected:
    void SetUp() override
    {
        // First, because the base sets the install folder that loadSymbols() writes into and
        // counts the live display objects before the panel exists.
        SkinFixture::SetUp();
        // A 100 x 60 panel with 10-pixel corners and markers in a corner, on an edge and in the centre.
        loadSymbols(R"svg(
<symbol name="Panel" kind="container" scale9="10 10 80 40">
  <shape name="bg"><rect width="100" height="60" rx="10" fill="#FFFFFF"/></shape>
  <shape name="topLeft"><rect x="2" y="2" width="6" height="6"/></shape>
  <shape name="bottomRight"><rect x="92" y="52" width="6" height="6"/></shape>
  <shape name="topEdge"><rect x="40" y="2" width="20" height="6"/></shape>
  <shape name="centre" x="40" y="20"><rect width="20" height="20"/></shape>
  <text name="label" x="60" y="20" width="30" height="20"/>
</symbol>
<symbol name="Bar" kind="container" scale9="4 0 92 10">
  <shape name="fill"><rect width="100" height="10" fill="url(#shade)"/></shape>
</symbol>
<defs><linearGradient id="shade"><stop offset="0" stop-color="#FFF"/><stop offset="1" stop-color="#000"/></linearGradient></defs>)svg");
        // The cast gives null if the library built some other container type.
        panel = std::dynamic_pointer_cast<Scale9Container>(library->createContainer(QStringLiteral("Panel")));
        ASSERT_TRUE(panel);
    }
    void TearDown() override
    {
        // Must come before the base call, which expects the count of live display objects to be
        // back at its starting value.
        panel.reset();
        SkinFixture::TearDown();
    }

    // Bounds in the panel's own coordinates, so the panel's scale does not enter. The name must
    // belong to a child, since the result is used unchecked.
    QRectF rectOf(const char* name) const
    {
        return panel->getChildByName(QString::fromLatin1(name))->getRect(panel.get());
    }

    std::shared_ptr<Scale9Container> panel;
};

TEST_F(SkinScale9Test, CornersKeepTheirSizeEdgesAndCentreStretch)
{
    struct Case
    {
        double width, height;
        QRectF topLeft, bottomRight, topEdge, centre;
    };
    // In the first row the centre factor across is 180 / 80 = 2.25, so topEdge moves from 40 to 10
    // + 30 * 2.25 = 77.5 and widens from 20 to 45. bottomRight keeps its distance from the far
    // corner: 92 + 100 = 192. In the last row both corners shrink by 10 / 20, so topLeft goes from
    // x 2, width 6 to x 1, width 3.
    const std::vector<Case> cases = {
        // The centre stretches by (200 - 20) / 80 across and (120 - 20) / 40 down.
        {200, 120, {2, 2, 6, 6}, {192, 112, 6, 6}, {77.5, 2, 45, 6}, {77.5, 35, 45, 50}},
        {150, 60, {2, 2, 6, 6}, {142, 52, 6, 6}, {58.75, 2, 32.5, 6}, {58.75, 20, 32.5, 20}},
        // Back to the authored size: each layout starts from the file's, nothing piles up.
        {100, 60, {2, 2, 6, 6}, {92, 52, 6, 6}, {40, 2, 20, 6}, {40, 20, 20, 20}},
        // Less than the two corners: they shrink alike and the centre vanishes.
        {10, 60, {1, 2, 3, 6}, {6, 52, 3, 6}, {5, 2, 0, 6}, {5, 20, 0, 20}},
    };
    // One panel goes through the rows in order; the return to 100 x 60 proves something only
    // because larger sizes came before it.
    for (const Case& c : cases) {
        panel->setWidth(c.width);
        panel->setHeight(c.height);
        // The size is reached by laying the children out anew, while the scale stays at 1.
        EXPECT_EQ(panel->scaleX(), 1);
        EXPECT_EQ(panel->scaleY(), 1);
        EXPECT_EQ(rectOf("bg"), QRectF(0, 0, c.width, c.height)) << c.width << 'x' << c.height;
        EXPECT_EQ(rectOf("topLeft"), c.topLeft) << c.width << 'x' << c.height;
        EXPECT_EQ(rectOf("bottomRight"), c.bottomRight) << c.width << 'x' << c.height;
        EXPECT_EQ(rectOf("topEdge"), c.topEdge) << c.width << 'x' << c.height;
        EXPECT_EQ(rectOf("centre"), c.centre) << c.width << 'x' << c.height;
        // Other children keep their place and size.
        EXPECT_EQ(rectOf("label"), QRectF(60, 20, 30, 20));
    }
}

TEST_F(SkinScale9Test, RoundedCornersKeepTheirRadius)
{
    panel->setWidth(300);
    panel->setHeight(200);
    // The reference stays valid because the panel still owns the shape.
    const Graphics& bg =
        std::static_pointer_cast<Shape>(panel->getChildByName(QStringLiteral("bg")))->graphics();
    EXPECT_EQ(bg.rect(), QRectF(0, 0, 300, 200));
    // From the arc's centre (10, 10), the point (2, 2) is 11.3 away and so outside, while (4.5,
    // 4.5) is 7.8 away and inside. Had the corners grown with the panel, about threefold, (4.5,
    // 4.5) would fall outside.
    struct Probe
    {
        QPointF point;
        bool inside;
    };
    // Just outside and just inside a 10-pixel arc at each corner.
    const std::vector<Probe> probes = {
        {{2, 2}, false},     {{4.5, 4.5}, true},     {{298, 2}, false}, {{295.5, 4.5}, true},
        {{298, 198}, false}, {{295.5, 195.5}, true}, {{2, 198}, false}, {{4.5, 195.5}, true},
        {{150, 0.5}, true},  {{0.5, 100}, true},
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(bg.hitTest(probe.point), probe.inside) << probe.point.x() << ',' << probe.point.y();
}

TEST_F(SkinScale9Test, GradientsStretchWithTheWhole)
{
    const auto bar = library->createContainer(QStringLiteral("Bar"));
    bar->setWidth(250);
    const auto& fill =
        std::static_pointer_cast<Shape>(bar->getChildByName(QStringLiteral("fill")))->graphics();
    // The fill is the second command; std::get throws if another kind stands there.
    const auto& gradient = std::get<GradientFill>(std::get<gfx::BeginFill>(fill.commands().at(1)).fill);
    // The matrix must carry -819.2 to 0 and 819.2 to 250, a scale of 250 / 1638.4 with an offset
    // of 125. The shading thus runs once across the whole bar instead of being cut at the 4-pixel
    // margins.
    EXPECT_NEAR(gradient.matrix.map(QPointF(-819.2, 0)).x(), 0, 1e-9);
    EXPECT_NEAR(gradient.matrix.map(QPointF(819.2, 0)).x(), 250, 1e-9);
    EXPECT_EQ(fill.rect(), QRectF(0, 0, 250, 10));
}

// The width asked for includes the scale: 300 at scale 2 means a layout 150 wide, so bottomRight
// moves from 92 to 92 + 50 = 142. The scale itself must not change.
TEST_F(SkinScale9Test, AScaledPanelStretchesToTheSizeAskedFor)
{
    panel->setScaleX(2);
    panel->setWidth(300);
    EXPECT_EQ(panel->scaleX(), 2);
    EXPECT_DOUBLE_EQ(panel->width(), 300);
    // 150 in its own space: the corner stays 6 wide there.
    EXPECT_EQ(rectOf("bottomRight"), QRectF(142, 52, 6, 6));
}

} // namespace
