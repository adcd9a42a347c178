/*
 * Turns drawing commands into plain paths, bends them, measures them and plays them onto a
 * Graphics. Outlining is the base step: mapping and measuring both outline first, so they meet
 * moves, lines and quadratic curves and need no case for rectangles or circles. Replay takes the
 * commands as they are and calls the matching Graphics method, in list order. Nothing is kept
 * between calls, and the input lists are left as they were.
 */
#include "platform/skin/CommandList.h"

#include "platform/display/Graphics.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Joins several lambdas into one object for std::visit. A lambda that names a command type is a
// better match than the generic auto one, which therefore catches just the remaining types.
template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
// clang 14 does not deduce aggregate templates by itself.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// An elliptic arc from angle `from` over `sweep` (radians, y down) as quadratic pieces of at most 45°.
void arc(std::vector<GraphicsCommand>& out, const QPointF& centre, double rx, double ry, double from,
         double sweep)
{
    // The tiny subtraction keeps a rounding error from adding a piece: a full turn is 8 pieces of
    // 45°, not 9. The lower bound of 1 avoids a division by zero when the sweep is 0.
    const int pieces = std::max(1, int(std::ceil(std::abs(sweep) / (std::numbers::pi / 4) - 1e-9)));
    const double step = sweep / pieces;
    // The control point lies where the tangents at both ends of the piece meet, 1 / cos(half the
    // step) radii from the centre: about 1.082 for 45°.
    const double reach = 1 / std::cos(step / 2);
    // The start point is not emitted, so the caller must have left the pen at the angle `from`.
    for (int i = 1; i <= pieces; ++i) {
        const double middle = from + (i - 0.5) * step;
        const double end = from + i * step;
        out.emplace_back(
            gfx::CurveTo{centre + QPointF(rx * reach * std::cos(middle), ry * reach * std::sin(middle)),
                         centre + QPointF(rx * std::cos(end), ry * std::sin(end))});
    }
}

void ellipse(std::vector<GraphicsCommand>& out, const QRectF& box)
{
    // Negative sizes are flipped, so the move below starts at the rightmost point, which is angle
    // 0 of the arc, whichever way the box was given.
    const QRectF r = box.normalized();
    out.emplace_back(gfx::MoveTo{QPointF(r.right(), r.center().y())});
    arc(out, r.center(), r.width() / 2, r.height() / 2, 0, 2 * std::numbers::pi);
}

void roundRect(std::vector<GraphicsCommand>& out, const gfx::DrawRoundRect& c)
{
    const QRectF r = c.rect.normalized();
    // Clamped as Graphics clamps them.
    const double rx = std::clamp(c.ellipseWidth / 2, 0.0, r.width() / 2);
    // The ellipse sizes are full diameters, hence the halves. In a box 10 wide an ellipse width of
    // 30 gives rx 5, and the straight top edge shrinks to nothing.
    const double ry = std::clamp(c.ellipseHeight / 2, 0.0, r.height() / 2);
    constexpr double quarter = std::numbers::pi / 2;
    // Runs clockwise from the left end of the top edge. Each line ends where the next arc begins,
    // and the last arc ends on this first point.
    out.emplace_back(gfx::MoveTo{QPointF(r.left() + rx, r.top())});
    out.emplace_back(gfx::LineTo{QPointF(r.right() - rx, r.top())});
    arc(out, QPointF(r.right() - rx, r.top() + ry), rx, ry, -quarter, quarter);
    out.emplace_back(gfx::LineTo{QPointF(r.right(), r.bottom() - ry)});
    arc(out, QPointF(r.right() - rx, r.bottom() - ry), rx, ry, 0, quarter);
    out.emplace_back(gfx::LineTo{QPointF(r.left() + rx, r.bottom())});
    arc(out, QPointF(r.left() + rx, r.bottom() - ry), rx, ry, quarter, quarter);
    out.emplace_back(gfx::LineTo{QPointF(r.left(), r.top() + ry)});
    arc(out, QPointF(r.left() + rx, r.top() + ry), rx, ry, 2 * quarter, quarter);
}

void rect(std::vector<GraphicsCommand>& out, const QRectF& box)
{
    const QRectF r = box.normalized();
    out.emplace_back(gfx::MoveTo{r.topLeft()});
    out.emplace_back(gfx::LineTo{r.topRight()});
    out.emplace_back(gfx::LineTo{r.bottomRight()});
    out.emplace_back(gfx::LineTo{r.bottomLeft()});
    // The closing line is written out, so that a stroke covers the fourth side too.
    out.emplace_back(gfx::LineTo{r.topLeft()});
}

} // namespace

std::vector<GraphicsCommand> CommandList::outlined(const std::vector<GraphicsCommand>& commands)
{
    std::vector<GraphicsCommand> out;
    for (const GraphicsCommand& command : commands) {
        std::visit(Overloaded{
                       [&](const gfx::DrawRect& c) { rect(out, c.rect); },
                       [&](const gfx::DrawRoundRect& c) { roundRect(out, c); },
                       [&](const gfx::DrawCircle& c) {
                           // The circle becomes the square around it: centre (5, 5) with radius 2
                           // gives the box from (3, 3) to (7, 7).
                           ellipse(out, QRectF(c.center.x() - c.radius, c.center.y() - c.radius, 2 * c.radius,
                                               2 * c.radius));
                       },
                       [&](const gfx::DrawEllipse& c) { ellipse(out, c.rect); },
                       [&](const auto&) { out.push_back(command); },
                   },
                   command);
    }
    return out;
}

std::vector<GraphicsCommand> CommandList::mapped(const std::vector<GraphicsCommand>& commands,
                                                 const PointMap& map, const QTransform& fillMatrix)
{
    // Outlining comes first because a mapped rectangle need not be a rectangle. It also gives a
    // fresh list that can be changed in place.
    std::vector<GraphicsCommand> out = outlined(commands);
    for (GraphicsCommand& command : out) {
        std::visit(Overloaded{
                       [&](gfx::MoveTo& c) { c.to = map(c.to); },
                       [&](gfx::LineTo& c) { c.to = map(c.to); },
                       [&](gfx::CurveTo& c) {
                           // Control and anchor go through the map separately. That is exact for
                           // affine maps; for others, such as the nine-slice map, the curve
                           // between the points is an approximation.
                           c.control = map(c.control);
                           c.anchor = map(c.anchor);
                       },
                       [&](gfx::BeginFill& c) {
                           // QTransform products apply the left factor first, so the gradient is
                           // laid out by its own matrix and then moved by fillMatrix. Solid and
                           // bitmap fills stay unchanged.
                           if (auto* gradient = std::get_if<GradientFill>(&c.fill))
                               gradient->matrix = gradient->matrix * fillMatrix;
                       },
                       [](auto&) {},
                   },
                   command);
    }
    return out;
}

QRectF CommandList::extent(const std::vector<GraphicsCommand>& commands)
{
    // boundingRect follows the curves themselves, while their control points may lie outside.
    // Without path commands the result is an empty rectangle.
    QPainterPath path;
    for (const GraphicsCommand& command : outlined(commands)) {
        std::visit(Overloaded{
                       [&](const gfx::MoveTo& c) { path.moveTo(c.to); },
                       [&](const gfx::LineTo& c) { path.lineTo(c.to); },
                       [&](const gfx::CurveTo& c) { path.quadTo(c.control, c.anchor); },
                       [](const auto&) {},
                   },
                   command);
    }
    return path.boundingRect();
}

// Adds to what graphics already holds; a caller that wants to replace a drawing clears it first,
// as Scale9Container::relayout does.
void CommandList::replay(const std::vector<GraphicsCommand>& commands, Graphics& graphics)
{
    for (const GraphicsCommand& command : commands) {
        std::visit(
            Overloaded{
                [&](const gfx::BeginFill& c) {
                    std::visit(Overloaded{
                                   [&](const SolidFill& f) { graphics.beginFill(f.color, f.alpha); },
                                   [&](const GradientFill& f) {
                                       graphics.beginGradientFill(f.type, f.colors, f.alphas, f.ratios,
                                                                  f.matrix, f.spread, f.focalPointRatio);
                                   },
                                   [&](const BitmapFill& f) {
                                       graphics.beginBitmapFill(f.bitmap, f.matrix, f.repeat, f.smooth);
                                   },
                               },
                               c.fill);
                },
                [&](const gfx::EndFill&) { graphics.endFill(); },
                [&](const gfx::SetLineStyle& c) {
                    // No style means no line. The return leaves this lambda only, and the loop
                    // goes on with the next command.
                    if (!c.style) {
                        graphics.lineStyle();
                        return;
                    }
                    const LineStyle& s = *c.style;
                    graphics.lineStyle(s.thickness, s.color, s.alpha, s.pixelHinting, s.scaleMode, s.caps,
                                       s.joints, s.miterLimit);
                },
                [&](const gfx::MoveTo& c) { graphics.moveTo(c.to.x(), c.to.y()); },
                [&](const gfx::LineTo& c) { graphics.lineTo(c.to.x(), c.to.y()); },
                [&](const gfx::CurveTo& c) {
                    graphics.curveTo(c.control.x(), c.control.y(), c.anchor.x(), c.anchor.y());
                },
                [&](const gfx::DrawRect& c) {
                    graphics.drawRect(c.rect.x(), c.rect.y(), c.rect.width(), c.rect.height());
                },
                [&](const gfx::DrawRoundRect& c) {
                    graphics.drawRoundRect(c.rect.x(), c.rect.y(), c.rect.width(), c.rect.height(),
                                           c.ellipseWidth, c.ellipseHeight);
                },
                [&](const gfx::DrawCircle& c) { graphics.drawCircle(c.center.x(), c.center.y(), c.radius); },
                [&](const gfx::DrawEllipse& c) {
                    graphics.drawEllipse(c.rect.x(), c.rect.y(), c.rect.width(), c.rect.height());
                },
            },
            command);
    }
}

} // namespace platform
