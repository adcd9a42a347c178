#pragma once

#include <QPointF>
#include <QtGlobal>
#include <array>

namespace platform {
class Graphics;
}

namespace pub {

// Line, triangle, faded band and dashed line drawing into a drawing surface.
class DrawShape
{
public:
    DrawShape() = delete;

    // Sets the line style to thickness `type` in `col`.
    static void drawline(platform::Graphics& graphics, double x1 = 0, double y1 = 0, double x2 = 50,
                         double y2 = 0, quint32 col = 0xFFFFFF, double type = 1);
    // Always the triangle (0, 0), (5, 5), (0, 10); the coordinates are not read.
    static void triangle(platform::Graphics& graphics, double x1 = 0, double y1 = 0, double x2 = 50,
                         double y2 = 0, quint32 col = 0xFFFFFF);
    // A wid x hei area in the second colour with bands of gradLen fading to the first colour: at the
    // start (drawMode 0), at the end (1) or at both ends (2), along x or, not horizontal, along y.
    static void drawGradient(platform::Graphics& graphics, double wid = 100, double hei = 100,
                             double gradLen = 30, bool isHorizontal = true, int drawMode = 0,
                             std::array<quint32, 2> colors = {0x666666, 0x666666},
                             std::array<double, 2> alphas = {0, 1});
    // Dashes of `widths` with gaps of `grap` in the current line style, from beginPoint and ending at
    // endPoint at the latest. Equal points give one dash of length 0; nothing for lengths not above 0.
    static void drawDashed(platform::Graphics& graphics, const QPointF& beginPoint, const QPointF& endPoint,
                           double widths = 5, double grap = 2);
};

} // namespace pub
