/*
 * Checks the geometry of display objects: bounds seen from different spaces, conversion between
 * local and stage points, and the position, scale, rotation and size properties behind a
 * transform. The tests set these properties on small trees and compare the results with fixed
 * numbers. The y axis points down, so a turn of 90 degrees takes (x, y) to (-y, x). Results that
 * pass through a rotation are compared with a tolerance.
 */
#include "DisplayFixture.h"

#include <QtMath>

using namespace platform;
using displaytest::DisplayFixture;

namespace {

class GeometryTest : public DisplayFixture
{
};

// Compares each value with a tolerance of a millionth, because bounds after a rotation come from
// sines and cosines and need not be exact.
void expectRectNear(const QRectF& actual, const QRectF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-6);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-6);
}

struct Placement
{
    const char* name;
    double x;
    double y;
    double scaleX;
    double scaleY;
    double rotation;
    QRectF bounds; // of a 100 x 50 rectangle at the origin, in the parent's space
};

TEST_F(GeometryTest, BoundsAreTheTransformedBoxOfTheContent)
{
    // At 45 degrees the side of 100 reaches d, about 70.71, along both axes, and the side of 50
    // reaches half that. The box therefore runs from -d / 2 to d across and from 0 to 1.5 d down.
    const double d = 100 * M_SQRT1_2;
    const std::vector<Placement> cases = {
        {"moved", 10, 20, 1, 1, 0, QRectF(10, 20, 100, 50)},
        {"scaled", 10, 20, 2, 0.5, 0, QRectF(10, 20, 200, 25)},
        {"mirrored", 100, 0, -1, 1, 0, QRectF(0, 0, 100, 50)},
        {"quarter turn", 0, 0, 1, 1, 90, QRectF(-50, 0, 50, 100)},
        {"half turn, scaled", 0, 0, 2, 2, 180, QRectF(-200, -100, 200, 100)},
        {"eighth turn", 0, 0, 1, 1, 45, QRectF(-d / 2, 0, d * 1.5, d * 1.5)},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = stage->addChild(make<Container>());
        // The offset of 7 keeps the parent's space apart from the stage's, so an answer given in
        // the wrong space fails.
        parent->setX(7);
        auto shape = parent->addChild(rect(QStringLiteral("r"), 0, 0, 100, 50));
        shape->setX(c.x);
        shape->setY(c.y);
        shape->setScaleX(c.scaleX);
        shape->setScaleY(c.scaleY);
        shape->setRotation(c.rotation);

        expectRectNear(shape->getBounds(parent.get()), c.bounds);
        expectRectNear(shape->getBounds(stage.get()), c.bounds.translated(7, 0));
        // Width and height are those of the box in the parent's space: after a quarter turn the
        // 100 x 50 rectangle is 50 wide.
        EXPECT_NEAR(shape->width(), c.bounds.width(), 1e-6);
        EXPECT_NEAR(shape->height(), c.bounds.height(), 1e-6);
        expectRectNear(parent->getBounds(stage.get()), c.bounds.translated(7, 0));
        stage->removeChild(*parent);
    }
}

TEST_F(GeometryTest, BoundsInAnotherBranchGoThroughGlobalSpace)
{
    auto a = stage->addChild(make<Container>());
    a->setX(100);
    a->setScaleX(2);
    auto b = stage->addChild(make<Container>());
    b->setY(50);
    auto shape = a->addChild(rect(QStringLiteral("r"), 0, 0, 10, 10));

    // On the stage the shape covers (100, 0, 20, 10), as a doubles its width. b starts 50 lower,
    // so seen from b the top is at -50. A null target gives the stage's numbers.
    expectRectNear(shape->getBounds(b.get()), QRectF(100, -50, 20, 10));
    expectRectNear(shape->getBounds(nullptr), QRectF(100, 0, 20, 10));
}

TEST_F(GeometryTest, GetRectLeavesStrokesOut)
{
    auto shape = make<Shape>();
    shape->graphics().lineStyle(10, 0x000000);
    shape->graphics().beginFill(0xFFFFFF);
    shape->graphics().drawRect(0, 0, 100, 50);

    expectRectNear(shape->getBounds(shape.get()), QRectF(-5, -5, 110, 60));
    expectRectNear(shape->getRect(shape.get()), QRectF(0, 0, 100, 50));
}

TEST_F(GeometryTest, EmptyObjectsHaveAnEmptyBoxAtTheirOrigin)
{
    auto parent = stage->addChild(make<Container>());
    parent->addChild(rect(QStringLiteral("r"), 0, 0, 10, 10));
    auto empty = parent->addChild(make<Container>());
    empty->setX(300);
    empty->setY(400);

    EXPECT_EQ(empty->getBounds(stage.get()), QRectF(300, 400, 0, 0));
    // Uniting the empty child's zero-sized box at (300, 400) would stretch the parent's bounds out
    // to that point.
    EXPECT_EQ(parent->getBounds(stage.get()), QRectF(0, 0, 10, 10)) << "an empty child adds nothing";
}

TEST_F(GeometryTest, LocalAndGlobalRoundTrip)
{
    auto outer = stage->addChild(make<Container>());
    outer->setX(100);
    outer->setY(50);
    outer->setRotation(90);
    auto inner = outer->addChild(make<Container>());
    inner->setX(10);
    inner->setScaleX(2);
    inner->setScrollRect(QRectF(5, 0, 100, 100));

    // (5,0) is the scroll window's corner: it sits at inner's origin, (10,0) in outer, (100,60) on the stage.
    const QPointF corner = inner->localToGlobal(QPointF(5, 0));
    EXPECT_NEAR(corner.x(), 100, 1e-9);
    EXPECT_NEAR(corner.y(), 60, 1e-9);
    // The scroll corner takes 5 off x, the scale doubles the rest and the offset adds 10, giving
    // (20, 3) in outer. The quarter turn makes that (-3, 20), and outer's position brings it to
    // (97, 70).
    const QPointF further = inner->localToGlobal(QPointF(10, 3));
    EXPECT_NEAR(further.x(), 97, 1e-9);
    EXPECT_NEAR(further.y(), 70, 1e-9);

    // These points lie outside the scroll window as well: conversion only maps and does not clip.
    for (const QPointF& point : {QPointF(0, 0), QPointF(-12.5, 33), QPointF(1e4, -7)}) {
        const QPointF back = inner->globalToLocal(inner->localToGlobal(point));
        EXPECT_NEAR(back.x(), point.x(), 1e-6);
        EXPECT_NEAR(back.y(), point.y(), 1e-6);
    }
}

TEST_F(GeometryTest, ScrollRectBoundsAreTheWindow)
{
    auto view = stage->addChild(make<Container>());
    view->setX(10);
    view->setY(10);
    view->addChild(rect(QStringLiteral("content"), 0, 0, 500, 500));
    view->setScrollRect(QRectF(100, 200, 80, 60));

    // The window's corner (100, 200) is drawn at the view's own origin. Only the window's size
    // counts, not the 500 x 500 content or the scroll offset.
    EXPECT_EQ(view->getBounds(stage.get()), QRectF(10, 10, 80, 60));
    EXPECT_EQ(view->width(), 80);
}

TEST_F(GeometryTest, WidthAndHeightSettersScale)
{
    auto shape = rect(QStringLiteral("r"), 0, 0, 100, 50);
    shape->setWidth(250);
    shape->setHeight(25);
    EXPECT_DOUBLE_EQ(shape->scaleX(), 2.5);
    EXPECT_DOUBLE_EQ(shape->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(shape->width(), 250);

    // A scale of 0 comes back.
    shape->setScaleX(0);
    // At scale 0 the current width is 0 and gives no ratio to work from. The scale has to come
    // from the unscaled width: 50 / 100 = 0.5.
    shape->setWidth(50);
    EXPECT_DOUBLE_EQ(shape->scaleX(), 0.5);

    // Nothing to scale: no change.
    auto empty = make<Shape>();
    // The unscaled width is 0, so no scale can reach 100, and dividing by it would spoil the
    // transform.
    empty->setWidth(100);
    EXPECT_DOUBLE_EQ(empty->scaleX(), 1);
}

// A kind with a stored size, as text fields have.
class Sized : public Shape
{
public:
    double width() const override { return m_width; }
    void setWidth(double width) override { m_width = width; }

private:
    double m_width = 40;
};

TEST_F(GeometryTest, AClassMayStoreItsOwnSize)
{
    auto sized = make<Sized>();
    // Setting the width goes to the override, which stores the number and leaves the scale alone.
    sized->setWidth(300);
    EXPECT_EQ(sized->width(), 300);
    EXPECT_EQ(sized->scaleX(), 1);
}

TEST_F(GeometryTest, MatrixRoundTripsThroughTheProperties)
{
    struct Case
    {
        double x, y, scaleX, scaleY, rotation;
    };
    for (const Case& c : std::vector<Case>{{5, 6, 1, 1, 0}, {-3, 2, 2, 3, 30}, {0, 0, 1, -2, -120}}) {
        auto source = make<Shape>();
        source->setX(c.x);
        source->setY(c.y);
        source->setScaleX(c.scaleX);
        source->setScaleY(c.scaleY);
        source->setRotation(c.rotation);
        auto copy = make<Shape>();
        copy->setTransform(source->transform());
        const QTransform a = source->transform();
        const QTransform b = copy->transform();
        // Mapped points are compared and not the properties, since a mirrored matrix can be split
        // in more than one way: scale (1, -2) at -120 degrees equals scale (-1, 2) at 60. Three
        // points not on one line fix the whole transform.
        for (const QPointF& p : {QPointF(0, 0), QPointF(1, 0), QPointF(0, 1)}) {
            EXPECT_NEAR(a.map(p).x(), b.map(p).x(), 1e-9);
            EXPECT_NEAR(a.map(p).y(), b.map(p).y(), 1e-9);
        }
    }
}

TEST_F(GeometryTest, RotationIsNormalised)
{
    auto shape = make<Shape>();
    // Whole turns are taken off until the angle lies within half a turn: 270 - 360 = -90 and -540
    // + 360 = -180, which keeps its sign.
    shape->setRotation(270);
    EXPECT_EQ(shape->rotation(), -90);
    shape->setRotation(-540);
    EXPECT_EQ(shape->rotation(), -180);
}

TEST_F(GeometryTest, MousePositionIsLocal)
{
    auto child = stage->addChild(make<Container>());
    child->setX(100);
    child->setScaleY(2);
    // The stage point is taken back through the child's transform: 130 - 100 = 30 across and 40 /
    // 2 = 20 down.
    stage->pointerMove(QPointF(130, 40));
    EXPECT_EQ(child->mouseX(), 30);
    EXPECT_EQ(child->mouseY(), 20);
    EXPECT_EQ(make<Shape>()->mouseX(), 0) << "off the stage";
}

} // namespace
