#include "platform/core/Make.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/render/GraphicsCache.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

// A card larger than the areas repainted: a rounded fill with a thick border, and a wide round curve.
std::shared_ptr<Shape> card()
{
    auto shape = make<Shape>();
    Graphics& g = shape->graphics();
    g.lineStyle(3, 0x3366CC, 0.8);
    g.beginFill(0xF0E0D0, 0.9);
    g.drawRoundRect(10.5, 12.25, 300, 220, 40, 40);
    g.endFill();
    g.lineStyle(6, 0xAA2233);
    g.moveTo(20, 200);
    g.curveTo(160, -40, 300, 200);
    return shape;
}

QImage painted(const GraphicsCache& cache, const QPointF& at, const QRect* clip, int times)
{
    QImage image(340, 260, QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < times; ++i) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (clip)
            painter.setClipRect(*clip);
        painter.setTransform(QTransform::fromTranslate(at.x(), at.y()));
        cache.paint(painter);
    }
    return image;
}

int largestDifference(const QImage& a, const QImage& b, const QRect& area)
{
    int largest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

// A small area repainted again and again gets the shape cut to it: inside the area it must look as the
// whole shape drawn does. Straight edges cut stay exact; where a curve crosses the cut its outline is
// split, which moves antialiased pixels by a level or two at most.
TEST(GraphicsCutTest, ALargeShapeCutToARepaintedAreaLooksAsDrawnWhole)
{
    const auto shape = card();
    GraphicsCache cache;
    cache.update(shape->graphics());
    struct Case
    {
        QRect area;
        QPointF at;
        int tolerance;
    };
    const std::vector<Case> cases{
        {QRect(100, 100, 40, 30), QPointF(0, 0), 0},    // inside, over the curve
        {QRect(0, 120, 30, 20), QPointF(0.5, 0.25), 0}, // across the left border
        {QRect(290, 210, 40, 40), QPointF(0, 0), 2},    // across a rounded corner
        {QRect(150, 0, 30, 40), QPointF(0.3, 0.7), 2},  // across the top border and the curve's top
        {QRect(330, 250, 10, 10), QPointF(0, 0), 0},    // outside it all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area.x() << "," << c.area.y());
        const QImage whole = painted(cache, c.at, nullptr, 1);
        // The first repaint of an area draws whole; the next ones take the cut.
        const QImage cut = painted(cache, c.at, &c.area, 3);
        EXPECT_LE(largestDifference(whole, cut, c.area), c.tolerance);
    }
}

} // namespace
