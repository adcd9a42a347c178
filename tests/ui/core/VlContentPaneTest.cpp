/*
 * Checks how a content pane stores its size and scroll offsets: with clipping off it has no scroll
 * rectangle and the offsets read 0, and with clipping on they live in that rectangle while the
 * component's own size is left alone. The panes stay off the stage and no frame is stepped, so the
 * results must hold at once.
 */
#include "ui/core/VlContentPane.h"

#include "platform/display/Shape.h"
#include "support/HeadlessStageFixture.h"

#include <gtest/gtest.h>

using platform::make;
using ui::VlContentPane;

namespace {

// The rectangle is drawn at the shape's own origin and the shape is moved, so x and y reach the
// bound through the child's position.
std::shared_ptr<platform::Shape> box(double x, double y, double w, double h)
{
    auto shape = make<platform::Shape>();
    shape->graphics().beginFill(0x417A6B);
    shape->graphics().drawRect(0, 0, w, h);
    shape->setX(x);
    shape->setY(y);
    return shape;
}

class VlContentPaneTest : public HeadlessStageFixture
{
};

TEST_F(VlContentPaneTest, WithoutClippingTheScrollOffsetsStayZero)
{
    const auto pane = make<VlContentPane>();
    pane->setSize(200, 100);
    pane->setScrollX(30);
    pane->setScrollY(40);
    EXPECT_EQ(pane->scrollX(), 0);
    EXPECT_EQ(pane->scrollY(), 0);
    EXPECT_FALSE(pane->scrollRect());
    EXPECT_EQ(pane->width(), 200);
    EXPECT_EQ(pane->height(), 100);
}

TEST_F(VlContentPaneTest, ClippingOpensAWindowOfThePaneSizeThatScrollsAndResizesAlone)
{
    const auto pane = make<VlContentPane>();
    pane->setSize(200, 100);
    pane->setClipping(true);
    EXPECT_EQ(pane->scrollRect(), QRectF(0, 0, 200, 100));

    // With clipping on, this narrows the window from 200 to 150 and leaves its height at 100.
    pane->setWidth(150);
    pane->setScrollX(30);
    pane->setScrollY(12);
    EXPECT_EQ(pane->width(), 150);
    EXPECT_EQ(pane->scrollRect(), QRectF(30, 12, 150, 100));
    pane->setSize(80, 60);
    EXPECT_EQ(pane->scrollRect(), QRectF(30, 12, 80, 60));

    // The component's own size stayed; switching off shows it again and the offsets read 0.
    pane->setClipping(false);
    EXPECT_FALSE(pane->scrollRect());
    EXPECT_EQ(pane->width(), 200);
    EXPECT_EQ(pane->height(), 100);
    EXPECT_EQ(pane->scrollX(), 0);
    // The new window takes the component's own 200 by 100, not the 80 by 60 of the window before
    // it.
    pane->setClipping(true);
    EXPECT_EQ(pane->scrollRect(), QRectF(0, 0, 200, 100)) << "a new window starts at the origin";
}

TEST_F(VlContentPaneTest, OnlyThePaneSetsItsScrollRectangle)
{
    const auto pane = make<VlContentPane>();
    pane->setSize(50, 50);
    // Calling through the base class shows that the pane ignores a rectangle set or cleared from
    // outside, even by code that knows it as a plain display object.
    platform::DisplayObject& asDisplay = *pane;
    asDisplay.setScrollRect(QRectF(5, 5, 10, 10));
    EXPECT_FALSE(pane->scrollRect());
    pane->setClipping(true);
    asDisplay.setScrollRect(std::nullopt);
    EXPECT_EQ(pane->scrollRect(), QRectF(0, 0, 50, 50));
}

TEST_F(VlContentPaneTest, TheChildrensBoundAlwaysHoldsTheOrigin)
{
    // In the last case the children span x -5 to 25 and y -8 to 14, which gives 30 by 22. In the
    // second, the origin stretches a 20 by 20 child at (10, 10) to 30 by 30.
    const struct
    {
        std::vector<QRectF> children;
        QRectF bound;
    } cases[] = {
        {{}, QRectF(0, 0, 0, 0)},
        {{QRectF(10, 10, 20, 20)}, QRectF(0, 0, 30, 30)},
        {{QRectF(-5, 4, 10, 10)}, QRectF(-5, 0, 10, 14)},
        {{QRectF(-5, 4, 10, 10), QRectF(20, -8, 5, 5)}, QRectF(-5, -8, 30, 22)},
    };
    for (const auto& c : cases) {
        const auto pane = make<VlContentPane>();
        for (const QRectF& r : c.children)
            pane->addChild(box(r.x(), r.y(), r.width(), r.height()));
        EXPECT_EQ(pane->childrenBound(), c.bound) << c.children.size() << " children";
    }
}

} // namespace
