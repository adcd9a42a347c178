#include "platform/render/GraphicsCache.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/render/PainterGuard.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The unit gradient runs from -819.2 to 819.2 (a circle of that radius for radial ones).
constexpr double gradientHalf = 819.2;
// A focal point on the circle itself is outside what QRadialGradient accepts.
constexpr double maxFocal = 0.999;

QGradient::Spread spreadOf(SpreadMethod spread)
{
    switch (spread) {
    case SpreadMethod::Pad:
        return QGradient::PadSpread;
    case SpreadMethod::Reflect:
        return QGradient::ReflectSpread;
    case SpreadMethod::Repeat:
        return QGradient::RepeatSpread;
    }
    return QGradient::PadSpread;
}

QBrush gradientBrush(const GradientFill& fill)
{
    QGradientStops stops;
    double previous = -1;
    for (std::size_t i = 0; i < fill.ratios.size(); ++i) {
        // Qt keeps one colour per position: two stops at one ratio (a hard edge) become a tiny step.
        double position = std::max(fill.ratios[i] / 255.0, previous);
        if (position == previous)
            position = std::min(1.0, previous + 1e-6);
        stops.append({position, colorOf(fill.colors[i], fill.alphas[i])});
        previous = position;
    }
    QBrush brush;
    if (fill.type == GradientType::Linear) {
        QLinearGradient gradient(-gradientHalf, 0, gradientHalf, 0);
        gradient.setStops(stops);
        gradient.setSpread(spreadOf(fill.spread));
        brush = QBrush(gradient);
    } else {
        const double focal = std::clamp(fill.focalPointRatio, -maxFocal, maxFocal) * gradientHalf;
        QRadialGradient gradient(QPointF(0, 0), gradientHalf, QPointF(focal, 0));
        gradient.setStops(stops);
        gradient.setSpread(spreadOf(fill.spread));
        brush = QBrush(gradient);
    }
    brush.setTransform(fill.matrix);
    return brush;
}

// A bitmap fill without repeat: outside the bitmap its edge pixels go on (clamped), as the runtime does.
void paintClamped(QPainter& painter, const QPainterPath& path, const QImage& image, const QTransform& matrix)
{
    bool invertible = false;
    const QTransform toBitmap = matrix.inverted(&invertible);
    if (!invertible)
        return;
    PainterGuard guard(painter);
    painter.setClipPath(path, Qt::IntersectClip);
    // Seams between the pieces would show with antialiased edges; the clip gives the shape's edge.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setTransform(matrix, true);
    const QRectF area = toBitmap.mapRect(path.boundingRect()) | QRectF(image.rect());
    const double w = image.width();
    const double h = image.height();
    painter.drawImage(QRectF(0, 0, w, h), image);
    if (area.left() < 0)
        painter.drawImage(QRectF(area.left(), 0, -area.left(), h), image, QRectF(0, 0, 1, h));
    if (area.right() > w)
        painter.drawImage(QRectF(w, 0, area.right() - w, h), image, QRectF(w - 1, 0, 1, h));
    if (area.top() < 0)
        painter.drawImage(QRectF(0, area.top(), w, -area.top()), image, QRectF(0, 0, w, 1));
    if (area.bottom() > h)
        painter.drawImage(QRectF(0, h, w, area.bottom() - h), image, QRectF(0, h - 1, w, 1));
    const auto corner = [&](double x0, double y0, double x1, double y1, int px, int py) {
        if (x1 > x0 && y1 > y0)
            painter.fillRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)), image.pixelColor(px, py));
    };
    corner(area.left(), area.top(), 0, 0, 0, 0);
    corner(w, area.top(), area.right(), 0, int(w) - 1, 0);
    corner(area.left(), h, 0, area.bottom(), 0, int(h) - 1);
    corner(w, h, area.right(), area.bottom(), int(w) - 1, int(h) - 1);
}

void paintBitmapFill(QPainter& painter, const QPainterPath& path, const BitmapFill& fill)
{
    const QImage& image = fill.bitmap->image();
    if (image.isNull())
        return;
    PainterGuard guard(painter);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, fill.smooth == Smoothing::On);
    if (fill.repeat == Repeat::No) {
        paintClamped(painter, path, image, fill.matrix);
        return;
    }
    QBrush brush(image);
    brush.setTransform(fill.matrix);
    painter.fillPath(path, brush);
}

// Antialiasing reaches into the next pixel.
constexpr double edge = 1;
// A shape this many times the area it is repainted in is cut to that area.
constexpr double largeShape = 8;
// Shapes under this many target pixels are always filled whole.
constexpr double minCutArea = 128 * 128;

// Whether every figure of the path ends where it starts.
bool closed(const QPainterPath& path)
{
    QPointF start;
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (i > 0 && last != start)
                return false;
            start = e;
        }
        last = e;
    }
    return last == start;
}

} // namespace

bool isRectangle(const QPainterPath& path)
{
    // Closing a figure may leave a move to its start behind.
    int count = path.elementCount();
    while (count > 0 && path.elementAt(count - 1).isMoveTo())
        --count;
    if (count != 5 || !path.elementAt(0).isMoveTo())
        return false;
    const QRectF box = path.boundingRect();
    const auto corner = [&box](const QPointF& p) {
        return (p.x() == box.left() || p.x() == box.right()) && (p.y() == box.top() || p.y() == box.bottom());
    };
    for (int i = 1; i < count; ++i) {
        const QPointF from = path.elementAt(i - 1);
        const QPointF to = path.elementAt(i);
        if (!path.elementAt(i).isLineTo() || !corner(to) || (from.x() != to.x()) == (from.y() != to.y()))
            return false;
    }
    return QPointF(path.elementAt(0)) == QPointF(path.elementAt(count - 1));
}

void GraphicsCache::update(const Graphics& graphics)
{
    if (m_revision == graphics.revision())
        return;
    m_revision = graphics.revision();
    m_parts.clear();
    m_fillClipReady = false;
    m_fillClip.reset();
    for (const GraphicsPart& source : graphics.parts()) {
        Part part;
        if (const auto* fill = std::get_if<FillPart>(&source)) {
            part.path = fill->path;
            part.path.setFillRule(Qt::OddEvenFill);
            if (const auto* solid = std::get_if<SolidFill>(&fill->style))
                part.brush = QBrush(colorOf(solid->color, solid->alpha));
            else if (const auto* gradient = std::get_if<GradientFill>(&fill->style))
                part.brush = gradientBrush(*gradient);
            else
                part.bitmap = std::get<BitmapFill>(fill->style);
            part.rectangle = !part.bitmap && isRectangle(part.path);
        } else {
            const auto& stroke = std::get<StrokePart>(source);
            part.path = stroke.path;
            part.pen = stroke.pen;
            part.closed = closed(part.path);
        }
        m_parts.push_back(std::move(part));
    }
}

void GraphicsCache::paint(QPainter& painter) const
{
    for (const Part& part : m_parts) {
        if (part.pen)
            strokeShape(painter, part);
        else if (part.bitmap)
            paintBitmapFill(painter, part.path, *part.bitmap);
        else if (part.rectangle)
            fillRectangle(painter, part);
        else
            fillShape(painter, part);
    }
}

// The rasterizer walks all of a path whatever the clip: a shape much larger than the area being
// repainted is cut to it first. The cut edges lie outside the clip, so every pixel inside gets the
// coverage the whole shape gives it.
std::optional<QRectF> GraphicsCache::cutArea(const QPainter& painter, const QRectF& bounds)
{
    const QTransform& matrix = painter.transform();
    if (!painter.hasClipping() || matrix.type() > QTransform::TxScale || !matrix.isInvertible())
        return std::nullopt;
    const QRectF clip =
        matrix.mapRect(painter.clipBoundingRect()).adjusted(-2 * edge, -2 * edge, 2 * edge, 2 * edge);
    return bounds & matrix.inverted().mapRect(clip);
}

void GraphicsCache::fillRectangle(QPainter& painter, const Part& part)
{
    const QRectF rect = part.path.boundingRect();
    const std::optional<QRectF> cut = cutArea(painter, rect);
    if (!cut || *cut == rect) {
        painter.fillPath(part.path, part.brush);
        return;
    }
    if (cut->isEmpty())
        return;
    QPainterPath path;
    path.addRect(*cut);
    path.setFillRule(part.path.fillRule());
    painter.fillPath(path, part.brush);
}

std::optional<QRectF> GraphicsCache::largeCut(const QPainter& painter, const QRectF& bounds)
{
    // Finding the clip costs more than filling a small shape whole.
    const QRectF device = painter.transform().mapRect(bounds);
    if (device.width() * device.height() < minCutArea)
        return std::nullopt;
    const std::optional<QRectF> cut = cutArea(painter, bounds);
    if (!cut || cut->width() * cut->height() * largeShape > bounds.width() * bounds.height())
        return std::nullopt;
    return cut;
}

// Cutting a curved outline costs more than filling it whole once: an area is cut the second time in a
// row it is repainted (a wheel spinning repaints one area frame after frame), and the cut is kept.
bool GraphicsCache::fillCut(QPainter& painter, const Part& part, const QPainterPath& shape,
                            const QBrush& brush, const QRectF& cut)
{
    if (part.cutTo != cut) {
        part.cutTo = cut;
        part.cut.reset();
        return false;
    }
    if (cut.isEmpty())
        return true;
    if (!part.cut) {
        QPainterPath area;
        area.addRect(cut);
        part.cut = shape.intersected(area);
    }
    painter.fillPath(*part.cut, brush);
    return true;
}

void GraphicsCache::fillShape(QPainter& painter, const Part& part)
{
    const auto cut = largeCut(painter, part.path.boundingRect());
    if (!cut || !fillCut(painter, part, part.path, part.brush, *cut))
        painter.fillPath(part.path, part.brush);
}

// A large closed line (a card's border) is cut as its fill would be, with room for its width: the
// cut adds edges only outside the clip. Open and dashed lines would change where they end.
void GraphicsCache::strokeShape(QPainter& painter, const Part& part)
{
    const QPen& pen = *part.pen;
    const double reach = pen.isCosmetic() ? 0 : Graphics::lineReach(pen);
    const std::optional<QRectF> cut =
        !part.closed || pen.isCosmetic() || pen.style() != Qt::SolidLine
            ? std::nullopt
            : largeCut(painter, part.path.boundingRect().adjusted(-reach, -reach, reach, reach));
    if (!cut || cut->isEmpty() || part.cutTo != *cut) {
        if (cut)
            part.cutTo = *cut;
        part.cut.reset();
        painter.strokePath(part.path, pen);
        return;
    }
    if (!part.cut) {
        QPainterPath area;
        area.addRect(cut->adjusted(-reach - 2 * edge, -reach - 2 * edge, reach + 2 * edge, reach + 2 * edge));
        part.cut = part.path.intersected(area);
    }
    painter.strokePath(*part.cut, pen);
}

const QPainterPath* GraphicsCache::fillClip() const
{
    if (!m_fillClipReady) {
        m_fillClipReady = true;
        const bool fillsOnly =
            std::none_of(m_parts.begin(), m_parts.end(), [](const Part& p) { return p.pen; });
        if (fillsOnly) {
            QPainterPath clip;
            for (const Part& part : m_parts)
                clip = clip.isEmpty() ? part.path : clip.united(part.path);
            m_fillClip = clip;
        }
    }
    return m_fillClip ? &*m_fillClip : nullptr;
}

QRegion GraphicsCache::unevenArea(const QTransform& toDevice, const QRect& area) const
{
    const bool straight = toDevice.type() <= QTransform::TxScale;
    QRegion uneven;
    for (const Part& part : m_parts) {
        const double reach = part.pen ? (part.pen->isCosmetic() ? 0 : Graphics::lineReach(*part.pen)) : 0;
        const QRectF local = part.path.boundingRect().adjusted(-reach, -reach, reach, reach);
        const QRectF device = toDevice.mapRect(local);
        if (!part.pen && !part.bitmap && part.brush.style() == Qt::SolidPattern && straight &&
            device.contains(QRectF(area)) && isRectangle(part.path))
            continue;
        const double grow = (part.pen && part.pen->isCosmetic() ? Graphics::lineReach(*part.pen) : 0) + edge;
        uneven += device.adjusted(-grow, -grow, grow, grow).toAlignedRect() & area;
    }
    return uneven;
}

} // namespace platform
