/*
 * Makes gloss overlays by filling a shape with a rightward gradient and turning it upright in a
 * holder, and separately picks a colour from three sample pixels of a bitmap. Because of the turn,
 * the drawing methods pass height where the shape's width goes and the other way round. The
 * gradient settings are class-wide and read while drawing.
 */
#include "_public/_display/Highlights.h"

#include "platform/core/Value.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"

#include <QString>
#include <array>

namespace pub {

using platform::Container;
using platform::Shape;

namespace {

void glossFill(platform::Graphics& graphics, double boxSize)
{
    graphics.beginGradientFill(platform::GradientType::Linear, Highlights::colors, Highlights::alphas,
                               Highlights::ratios, platform::createGradientBox(boxSize, boxSize));
}

// The gloss is drawn lying on its side, with the gradient running rightwards; a quarter turn
// counter-clockwise stands it up with the bright end on top.
std::shared_ptr<Container> standUp(const std::shared_ptr<Shape>& shape, double down = 0)
{
    // The turn takes a point (x, y) to (y, -x), which puts the shape above the origin; `down` then
    // lowers it again.
    shape->setRotation(-90);
    shape->setY(down);
    auto holder = platform::make<Container>();
    // The first switch covers the holder itself, the second the shape inside it; both are needed
    // to let the pointer through.
    holder->setMouseEnabled(false);
    holder->setMouseChildren(false);
    holder->addChild(shape);
    return holder;
}

} // namespace

std::shared_ptr<Container> Highlights::drawRoundRect(unsigned width, unsigned height, unsigned ellipseWidth,
                                                     unsigned ellipseHeight)
{
    auto shape = platform::make<Shape>();
    // Height becomes a double before the subtraction, since unsigned arithmetic would wrap: height
    // 10 with gradient 20 gives -10, not a huge number.
    glossFill(shape->graphics(), double(height) - gradient);
    shape->graphics().drawRoundRect(1, 1, height, width, ellipseWidth, ellipseHeight);
    shape->graphics().endFill();
    return standUp(shape, height);
}

std::shared_ptr<Container> Highlights::drawCircle(double radius)
{
    auto shape = platform::make<Shape>();
    // The gradient spans one radius from the centre, which is the right half here and the upper
    // half after the turn.
    glossFill(shape->graphics(), radius);
    shape->graphics().drawCircle(0, 0, radius);
    shape->graphics().endFill();
    return standUp(shape);
}

std::shared_ptr<Container> Highlights::drawEllipse(double width, double height)
{
    auto shape = platform::make<Shape>();
    glossFill(shape->graphics(), height);
    shape->graphics().drawEllipse(0, 0, height, width);
    shape->graphics().endFill();
    return standUp(shape);
}

quint32 Highlights::threePointCol(const platform::BitmapData& bd)
{
    std::array<quint32, 3> samples{};
    // Subtracted from the width but dividing the height. A 100 x 60 bitmap is sampled at (98, 50),
    // (98, 30) and (96, 15), fractions being cut off.
    const std::array<double, 3> steps{1.2, 2, 4};
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = bd.getPixel(platform::Value::toInt32(bd.width() - steps[i]),
                                 platform::Value::toInt32(bd.height() / steps[i]));
    // A deliberately coarse match: 0xFFFFFF (16777215) and 0xF0F0F0 (15790320) agree, both having
    // eight digits and starting with 1.
    const auto agree = [&](std::size_t a, std::size_t b) {
        const QString first = QString::number(samples[a]);
        const QString second = QString::number(samples[b]);
        return first.size() == second.size() && first.front() == second.front();
    };
    // The first sample wins unless only the other two agree.
    if (!agree(0, 1) && !agree(0, 2) && agree(1, 2))
        return samples[2];
    return samples[0];
}

} // namespace pub
