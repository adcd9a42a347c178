#pragma once

#include "platform/display/GraphicsCommand.h"

#include <QPainterPath>
#include <QRectF>
#include <QTransform>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class BitmapData;
class DisplayObject;

// The gradient matrix of a box: the unit gradient scaled to width/1638.4 and height/1638.4, rotated
// (radians), and centred on the box at (tx + width/2, ty + height/2). A linear gradient then runs the
// box's width along the angle.
QTransform createGradientBox(double width, double height, double rotation = 0, double tx = 0, double ty = 0);

// The drawing of a shape or container: a list of commands, with its bounds kept while recording
// (strokes add half their thickness). A fill is closed automatically when it ends (endFill, the next
// beginFill, or the end of the list). Every change marks the owner's content dirty.
class Graphics
{
public:
    explicit Graphics(DisplayObject* owner);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void clear();

    // No thickness (NaN) turns lines off.
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), quint32 color = 0,
                   double alpha = 1, PixelHinting pixelHinting = PixelHinting::Off,
                   LineScaleMode scaleMode = LineScaleMode::Normal, CapsStyle caps = CapsStyle::Round,
                   JointStyle joints = JointStyle::Round, double miterLimit = 3);
    void beginFill(quint32 color, double alpha = 1);
    void beginGradientFill(GradientType type, std::vector<quint32> colors, std::vector<double> alphas,
                           std::vector<int> ratios, const QTransform& matrix = {},
                           SpreadMethod spread = SpreadMethod::Pad, double focalPointRatio = 0);
    void beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const QTransform& matrix = {},
                         Repeat repeat = Repeat::Yes, Smoothing smooth = Smoothing::Off);
    void endFill();

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // A quadratic curve.
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    // ellipseHeight defaults to ellipseWidth.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);

    const std::vector<GraphicsCommand>& commands() const { return m_commands; }
    bool empty() const { return m_commands.empty(); }
    // The commands as filled and stroked paths in drawing order; built when first asked after a change.
    const std::vector<GraphicsPart>& parts() const;
    // Grows with every change, for caches of pens, brushes and paths.
    quint64 revision() const { return m_revision; }

    // Strokes included; empty when nothing is drawn.
    QRectF bounds() const { return m_bounds.value_or(QRectF()); }
    // Strokes left out.
    QRectF rect() const { return m_rect.value_or(QRectF()); }
    // What painting covers, in local space: the fills, and the lines with all they reach (miter points,
    // square caps), but for how far hairlines reach past it in device pixels (hairlineReach()).
    QRectF paintedArea() const { return m_painted.value_or(QRectF()); }
    double hairlineReach() const { return m_hairlineReach; }
    // How far a line drawn with the pen reaches from its path: half its width, more at miter points and
    // square caps; device pixels for cosmetic pens.
    static double lineReach(const QPen& pen);

    // On a fill (whatever its alpha) or a line; the bounds are tried first.
    bool hitTest(const QPointF& point) const;

private:
    void record(GraphicsCommand command);
    // Grows the bounds by a drawn area; lines add their half thickness.
    void include(const QRectF& area);
    void releaseBitmaps();

    DisplayObject* m_owner;
    std::vector<GraphicsCommand> m_commands;
    std::optional<QRectF> m_bounds;
    std::optional<QRectF> m_rect;
    // The state while recording, for the bounds.
    bool m_filling = false;
    std::optional<double> m_lineThickness;
    // Of the line style in use.
    double m_lineReach = 0;
    bool m_hairline = false;
    std::optional<QRectF> m_painted;
    double m_hairlineReach = 0;
    QPointF m_pen;
    std::vector<std::shared_ptr<BitmapData>> m_bitmaps;
    quint64 m_revision = 0;

    mutable std::optional<std::vector<GraphicsPart>> m_parts;
    mutable std::optional<std::vector<QPainterPath>> m_hitAreas;
};

} // namespace platform
