/*
 * Draws simple figures by issuing commands to the Graphics it is given, keeping nothing itself.
 * What outlasts a call is the surface's state: drawline and triangle set a line style, whereas
 * drawGradient and drawDashed set none and draw with whatever style is current. A caller of
 * drawDashed therefore chooses the line style first.
 */
#include "_public/_display/DrawShape.h"

#include "platform/display/Graphics.h"

#include <QLineF>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace pub {

using platform::Graphics;

void DrawShape::drawline(Graphics& graphics, double x1, double y1, double x2, double y2, quint32 col,
                         double type)
{
    graphics.lineStyle(type, col);
    graphics.moveTo(x1, y1);
    graphics.lineTo(x2, y2);
}

void DrawShape::triangle(Graphics& graphics, double, double, double, double, quint32 col)
{
    graphics.lineStyle(1, col);
    graphics.beginFill(col);
    graphics.moveTo(0, 0);
    graphics.lineTo(5, 5);
    graphics.lineTo(0, 10);
    graphics.lineTo(0, 0);
    graphics.endFill();
}

void DrawShape::drawGradient(Graphics& graphics, double wid, double hei, double gradLen, bool isHorizontal,
                             int drawMode, std::array<quint32, 2> colors, std::array<double, 2> alphas)
{
    const double length = isHorizontal ? wid : hei;
    // A stretch of the area along the fading axis, across its whole other side.
    const auto area = [&](double from, double size) {
        if (isHorizontal)
            graphics.drawRect(from, 0, size, hei);
        else
            graphics.drawRect(0, from, wid, size);
    };
    // A band of gradLen from `from` on, fading from the first colour to the second.
    const auto band = [&](double from, quint32 c1, double a1, quint32 c2, double a2) {
        // The gradient box is moved to where the band starts, so the whole fade falls inside it.
        // With wid 100, gradLen 30 and drawMode 1 the box covers x 70 to 100. For a vertical fade
        // the quarter turn makes the gradient run downwards.
        const double tx = isHorizontal ? from : 0;
        const double ty = isHorizontal ? 0 : from;
        graphics.beginGradientFill(
            platform::GradientType::Linear, {c1, c2}, {a1, a2}, {0, 255},
            platform::createGradientBox(gradLen, gradLen, isHorizontal ? 0 : M_PI / 2, tx, ty));
        area(from, gradLen);
        graphics.endFill();
    };
    const auto solid = [&](double from, double size) {
        // The alphas apply to the bands alone; the solid part is filled with just the second
        // colour.
        graphics.beginFill(colors[1]);
        area(from, size);
        graphics.endFill();
    };
    switch (drawMode) {
    case 0:
        band(0, colors[0], alphas[0], colors[1], alphas[1]);
        solid(gradLen, length - gradLen);
        break;
    case 1:
        solid(0, length - gradLen);
        band(length - gradLen, colors[1], alphas[1], colors[0], alphas[0]);
        break;
    case 2:
        // For a length of 100 and gradLen 30: band 0 to 30, solid 30 to 70, band 70 to 100 with
        // the colours swapped so that it mirrors the first.
        band(0, colors[0], alphas[0], colors[1], alphas[1]);
        solid(gradLen, length - 2 * gradLen);
        band(length - gradLen, colors[1], alphas[1], colors[0], alphas[0]);
        break;
    default:
        break;
    }
}

void DrawShape::drawDashed(Graphics& graphics, const QPointF& beginPoint, const QPointF& endPoint,
                           double widths, double grap)
{
    const double distance = QLineF(beginPoint, endPoint).length();
    // Written as a negated test so that NaN is refused too. Lengths of 0 would never advance the
    // loop below, and an infinite distance would never end it.
    if (!(widths > 0 && grap > 0) || !std::isfinite(distance))
        return;
    // Equal points have no direction: their one dash has no length either.
    const QPointF step = distance > 0 ? (endPoint - beginPoint) / distance : QPointF();
    // s moves twice per round, over the dash in the body and over the gap here. Distance 10 with
    // dashes of 5 and gaps of 2 gives 0 to 5, then 7 to 10, where min cuts the last dash short.
    for (double s = 0; s <= distance; s += grap) {
        graphics.moveTo(beginPoint.x() + step.x() * s, beginPoint.y() + step.y() * s);
        s = std::min(s + widths, distance);
        graphics.lineTo(beginPoint.x() + step.x() * s, beginPoint.y() + step.y() * s);
    }
}

} // namespace pub
