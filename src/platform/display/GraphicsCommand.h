#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace platform {

class BitmapData;

// The vocabulary of Graphics: fill and line styles, the recorded commands, and the parts (filled or
// stroked paths, in drawing order) the commands come to. Colours are 0xRRGGBB with a separate alpha.

enum class GradientType { Linear, Radial };
enum class SpreadMethod { Pad, Reflect, Repeat };
enum class PixelHinting { Off, On };
enum class LineScaleMode { Normal, None, Vertical, Horizontal };
enum class CapsStyle { Round, None, Square };
enum class JointStyle { Round, Bevel, Miter };
enum class Repeat { No, Yes };
enum class Smoothing { Off, On };

struct SolidFill
{
    quint32 color = 0;
    double alpha = 1;
};

// colors, alphas and ratios have the same length (the shortest of the given lists); ratios are 0..255.
// The matrix maps the unit gradient (-819.2..819.2 along x; a circle of that radius for radial) into
// the shape's space, as createGradientBox() makes it.
struct GradientFill
{
    GradientType type = GradientType::Linear;
    std::vector<quint32> colors;
    std::vector<double> alphas;
    std::vector<int> ratios;
    QTransform matrix;
    SpreadMethod spread = SpreadMethod::Pad;
    double focalPointRatio = 0; // -1..1 along the radial gradient's x axis
};

struct BitmapFill
{
    std::shared_ptr<BitmapData> bitmap;
    QTransform matrix;
    Repeat repeat = Repeat::Yes;
    Smoothing smooth = Smoothing::Off;
};

using FillStyle = std::variant<SolidFill, GradientFill, BitmapFill>;

struct LineStyle
{
    double thickness = 0; // 0 is a hairline: one device pixel whatever the scale
    quint32 color = 0;
    double alpha = 1;
    PixelHinting pixelHinting = PixelHinting::Off;
    LineScaleMode scaleMode = LineScaleMode::Normal;
    CapsStyle caps = CapsStyle::Round;
    JointStyle joints = JointStyle::Round;
    double miterLimit = 3;
};

namespace gfx {

struct BeginFill
{
    FillStyle fill;
};
struct EndFill
{
};
// No style: lines are not drawn from here on.
struct SetLineStyle
{
    std::optional<LineStyle> style;
};
struct MoveTo
{
    QPointF to;
};
struct LineTo
{
    QPointF to;
};
struct CurveTo
{
    QPointF control;
    QPointF anchor;
};
struct DrawRect
{
    QRectF rect;
};
// Full ellipse sizes of the corners, as the runtime takes them.
struct DrawRoundRect
{
    QRectF rect;
    double ellipseWidth = 0;
    double ellipseHeight = 0;
};
struct DrawCircle
{
    QPointF center;
    double radius = 0;
};
struct DrawEllipse
{
    QRectF rect;
};

} // namespace gfx

using GraphicsCommand =
    std::variant<gfx::BeginFill, gfx::EndFill, gfx::SetLineStyle, gfx::MoveTo, gfx::LineTo, gfx::CurveTo,
                 gfx::DrawRect, gfx::DrawRoundRect, gfx::DrawCircle, gfx::DrawEllipse>;

// One fill with its closed path (odd-even rule), drawn before the lines drawn while it was open.
struct FillPart
{
    FillStyle style;
    QPainterPath path;
};
// The pen is the one both painting and hit tests use.
struct StrokePart
{
    LineStyle style;
    QPainterPath path;
    QPen pen;
};
using GraphicsPart = std::variant<FillPart, StrokePart>;

// A colour of the vocabulary as Qt takes it.
QColor colorOf(quint32 rgb, double alpha);

} // namespace platform
