/*
 * Checks whether a point or another object hits a display object, both by bounds and by shape. The
 * point test is a table: each row builds its scene on the fixture's stage, names a point and a
 * flag, and states the expected answer. The loop builds, asks hitTestPoint once and empties the
 * stage again, so rows don't see each other's objects. The last test compares two objects by their
 * bounds.
 */
#include "DisplayFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

#include <functional>

using namespace platform;
using displaytest::DisplayFixture;

namespace {

class HitTestTest : public DisplayFixture
{
};

// Fills the circle inscribed in the square from (0, 0) to (100, 100). A point such as (3, 3) is
// then within the bounds but about 66 from the centre, outside the radius of 50.
std::shared_ptr<Shape> circle(double alpha)
{
    auto shape = make<Shape>();
    shape->graphics().beginFill(0xFF0000, alpha);
    shape->graphics().drawCircle(50, 50, 50);
    return shape;
}

struct HitCase
{
    const char* name;
    // Builds the scene on the stage and returns the object to test.
    std::function<std::shared_ptr<DisplayObject>(Stage&)> build;
    QPointF point;
    ShapeFlag flag;
    bool hit;
};

TEST_F(HitTestTest, HitTestPointFollowsShapesBoundsAndClips)
{
    // Holds the object by value, so it lives as long as its row in the table does.
    const auto onStage = [](std::shared_ptr<DisplayObject> object) {
        return [object](Stage& stage) { return stage.addChild(object); };
    };
    const auto masked = [](Stage& stage) {
        auto content = stage.addChild(box(QStringLiteral("content"), 0, 0, 100, 100));
        // The mask is half the content's size each way: (25, 25) lies in both, (75, 75) in the
        // content alone.
        content->setMask(stage.addChild(rect(QStringLiteral("mask"), 0, 0, 50, 50)));
        return std::shared_ptr<DisplayObject>(content);
    };
    const auto withHiddenChild = [](Stage& stage) {
        auto parent = stage.addChild(box(QStringLiteral("parent"), 0, 0, 10, 10));
        // The hidden child lies wholly outside its 10 by 10 parent, so a hit at (75, 75) can come
        // from the child alone. By bounds it still counts, by shape it does not.
        parent->addChild(rect(QStringLiteral("hidden"), 50, 50, 50, 50))->setVisible(false);
        return std::shared_ptr<DisplayObject>(parent);
    };
    const auto scrolled = [](Stage& stage) {
        auto view = stage.addChild(box(QStringLiteral("view"), 0, 0, 200, 200));
        // The window shows content 100..150 at the view's own 0..50. (25, 25) therefore tests
        // content at (125, 125), while (75, 75) is outside the window although the view is 200
        // wide.
        view->setScrollRect(QRectF(100, 100, 50, 50));
        return std::shared_ptr<DisplayObject>(view);
    };
    const auto clearBitmap = [](Stage& stage) {
        auto data = std::make_shared<BitmapData>(40, 40, Transparency::Transparent, 0x00000000);
        return std::shared_ptr<DisplayObject>(stage.addChild(make<Bitmap>(data)));
    };
    const auto stroke = [](Stage& stage) {
        auto line = stage.addChild(make<Shape>());
        // Thickness 10 covers y from 45 to 55, so 54 is on the line and 57 beside it.
        line->graphics().lineStyle(10, 0x000000);
        line->graphics().moveTo(0, 50);
        line->graphics().lineTo(100, 50);
        return std::shared_ptr<DisplayObject>(line);
    };
    const auto ring = [](Stage& stage) {
        auto shape = stage.addChild(make<Shape>());
        shape->graphics().beginFill(0x000000);
        shape->graphics().drawRect(0, 0, 100, 100);
        // Both rectangles belong to one fill, and the centre is covered twice. An even count
        // leaves a hole there.
        shape->graphics().drawRect(25, 25, 50, 50);
        return std::shared_ptr<DisplayObject>(shape);
    };
    const auto openTriangle = [](Stage& stage) {
        auto shape = stage.addChild(make<Shape>());
        shape->graphics().beginFill(0x000000);
        // No moveTo comes first: the pen starts at (0, 0). The closing edge is the diagonal back
        // to it, which leaves (90, 10) inside and (10, 90) outside.
        shape->graphics().lineTo(100, 0);
        shape->graphics().lineTo(100, 100);
        return std::shared_ptr<DisplayObject>(shape);
    };
    const auto rotated = [](Stage& stage) {
        auto bar = stage.addChild(rect(QStringLiteral("bar"), 0, 0, 100, 10));
        bar->setX(50);
        // The quarter turn about (50, 0) puts the bar at x 40..50, y 0..100. The miss at (55, 5)
        // would be a hit if the rotation were ignored.
        bar->setRotation(90);
        return std::shared_ptr<DisplayObject>(bar);
    };

    const std::vector<HitCase> cases = {
        {"circle corner, by bounds", onStage(circle(1)), {3, 3}, ShapeFlag::Bounds, true},
        {"circle corner, by shape", onStage(circle(1)), {3, 3}, ShapeFlag::Shape, false},
        {"circle centre", onStage(circle(1)), {50, 50}, ShapeFlag::Shape, true},
        {"alpha 0 fill counts", onStage(circle(0)), {50, 50}, ShapeFlag::Shape, true},
        {"outside", onStage(circle(1)), {150, 50}, ShapeFlag::Bounds, false},
        {"inside the mask", masked, {25, 25}, ShapeFlag::Shape, true},
        {"outside the mask", masked, {75, 75}, ShapeFlag::Shape, false},
        {"invisible child, by shape", withHiddenChild, {75, 75}, ShapeFlag::Shape, false},
        {"invisible child, by bounds", withHiddenChild, {75, 75}, ShapeFlag::Bounds, true},
        {"inside the scroll window", scrolled, {25, 25}, ShapeFlag::Shape, true},
        {"content outside the window", scrolled, {75, 75}, ShapeFlag::Shape, false},
        {"transparent bitmap by its bounds", clearBitmap, {20, 20}, ShapeFlag::Shape, true},
        {"on a line", stroke, {50, 54}, ShapeFlag::Shape, true},
        {"beside a line", stroke, {50, 57}, ShapeFlag::Shape, false},
        {"odd-even hole", ring, {50, 50}, ShapeFlag::Shape, false},
        {"odd-even ring", ring, {10, 50}, ShapeFlag::Shape, true},
        {"a fill closes itself", openTriangle, {90, 10}, ShapeFlag::Shape, true},
        {"outside the closed fill", openTriangle, {10, 90}, ShapeFlag::Shape, false},
        {"rotated, on", rotated, {45, 50}, ShapeFlag::Shape, true},
        {"rotated, off", rotated, {55, 5}, ShapeFlag::Shape, false},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto object = c.build(*stage);
        EXPECT_EQ(object->hitTestPoint(c.point.x(), c.point.y(), c.flag), c.hit);
        // Masks were added to the stage beside their content, so the whole stage is emptied rather
        // than the returned object removed.
        stage->removeChildren();
    }
}

TEST_F(HitTestTest, HitTestObjectComparesGlobalBounds)
{
    // a spans 0..50 and b 40..90 on both axes, so they overlap by 10; c starts at x 100, clear of
    // a.
    auto a = stage->addChild(box(QStringLiteral("a"), 0, 0, 50, 50));
    auto b = stage->addChild(box(QStringLiteral("b"), 40, 40, 50, 50));
    auto c = stage->addChild(box(QStringLiteral("c"), 100, 0, 10, 10));
    EXPECT_TRUE(a->hitTestObject(*b));
    EXPECT_FALSE(a->hitTestObject(*c));
}

} // namespace
