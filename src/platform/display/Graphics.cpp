/*
 * Records drawing calls as commands and turns them, on demand, into filled and stroked Qt paths. A
 * drawing call grows the running bounds from the pen and the fill and line state in force, moves
 * the pen, then goes through record(), which drops the cached paths and marks the owner dirty.
 * parts() replays the commands through PartBuilder, which tracks its own pen, fill and line, so a
 * change to where a shape leaves the pen must be made on both sides. hitTest() tries the bounds,
 * then outlines made from those same parts.
 */
#include "platform/display/Graphics.h"

#include "platform/core/Error.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

#include <QPainterPathStroker>
#include <algorithm>

namespace platform {

namespace {

// The unit gradient runs from -819.2 to 819.2.
constexpr double gradientUnit = 1638.4;

// Takes the minima and maxima by hand because QRectF::united() ignores a rectangle with neither
// width nor height, while here such a point still counts.
void unite(std::optional<QRectF>& into, const QRectF& area)
{
    const QRectF r = area.normalized();
    if (!into) {
        into = r;
        return;
    }
    into = QRectF(QPointF(std::min(into->left(), r.left()), std::min(into->top(), r.top())),
                  QPointF(std::max(into->right(), r.right()), std::max(into->bottom(), r.bottom())));
}

// The extent of one coordinate of a quadratic curve.
void quadExtent(double p0, double p1, double p2, double& low, double& high)
{
    low = std::min(p0, p2);
    high = std::max(p0, p2);
    const double denominator = p0 - 2 * p1 + p2;
    // The control value is midway between the ends, so the coordinate runs evenly and the ends are
    // its extremes.
    if (denominator == 0)
        return;
    // Where the curve's slope is zero. For 0, 10, 0 the denominator is -20, t is 0.5 and the value
    // there is 5, so the extent is 0..5 and not 0..10.
    const double t = (p0 - p1) / denominator;
    // The turning point lies at an end or outside the drawn piece, so the ends suffice.
    if (t <= 0 || t >= 1)
        return;
    const double value = (1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * p1 + t * t * p2;
    low = std::min(low, value);
    high = std::max(high, value);
}

// Halves the full ellipse sizes into radii, each at most half its side so that opposite corners
// can't overlap: a width of 100 with ellipseWidth 300 gives rx = 50. Normalizing first keeps the
// clamp's upper limit from going negative.
QRectF roundRectCorners(const gfx::DrawRoundRect& r, double& rx, double& ry)
{
    const QRectF rect = r.rect.normalized();
    rx = std::clamp(r.ellipseWidth / 2, 0.0, rect.width() / 2);
    ry = std::clamp(r.ellipseHeight / 2, 0.0, rect.height() / 2);
    return rect;
}

// Lines of thickness 0 (hairlines) and lines that keep their width under scaling are cosmetic pens.
QPen penOf(const LineStyle& style)
{
    QPen pen(colorOf(style.color, style.alpha));
    if (style.thickness == 0 || style.scaleMode == LineScaleMode::None) {
        pen.setCosmetic(true);
        // In device pixels, at least 1: thickness 0.5 with scale mode None gives 1, thickness 3
        // stays 3.
        pen.setWidthF(std::max(style.thickness, 1.0));
    } else {
        pen.setWidthF(style.thickness);
    }
    switch (style.caps) {
    case CapsStyle::Round:
        pen.setCapStyle(Qt::RoundCap);
        break;
    case CapsStyle::None:
        pen.setCapStyle(Qt::FlatCap);
        break;
    case CapsStyle::Square:
        pen.setCapStyle(Qt::SquareCap);
        break;
    }
    switch (style.joints) {
    case JointStyle::Round:
        pen.setJoinStyle(Qt::RoundJoin);
        break;
    case JointStyle::Bevel:
        pen.setJoinStyle(Qt::BevelJoin);
        break;
    case JointStyle::Miter:
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setMiterLimit(style.miterLimit);
        break;
    }
    return pen;
}

// Turns the command list into fills and strokes in drawing order.
class PartBuilder
{
public:
    std::vector<GraphicsPart> build(const std::vector<GraphicsCommand>& commands)
    {
        for (const GraphicsCommand& command : commands)
            std::visit([this](const auto& c) { apply(c); }, command);
        // A fill the commands left open ends here, with the strokes held back for it.
        endFill();
        flushLine();
        // The parts are moved out, so a builder serves for one build; parts() makes a new one each
        // time.
        return std::move(m_parts);
    }

private:
    void apply(const gfx::BeginFill& c)
    {
        // Must come before the assignment: the path gathered so far belongs to the old fill.
        endFill();
        m_fill = c.fill;
    }
    void apply(const gfx::EndFill&) { endFill(); }
    void apply(const gfx::SetLineStyle& c)
    {
        // flushLine() reads m_line for the style and pen, so the segments drawn so far go out
        // before it changes.
        flushLine();
        m_line = c.style;
    }
    void apply(const gfx::MoveTo& c)
    {
        if (m_fill)
            m_fillPath.moveTo(c.to);
        if (m_line)
            m_linePath.moveTo(c.to);
        // Kept even with no fill or line on, so that one begun later starts here: moveTo(10, 10),
        // beginFill, lineTo(50, 10) fills from (10, 10).
        m_pen = c.to;
    }
    void apply(const gfx::LineTo& c)
    {
        if (m_fill)
            started(m_fillPath).lineTo(c.to);
        if (m_line)
            started(m_linePath).lineTo(c.to);
        m_pen = c.to;
    }
    void apply(const gfx::CurveTo& c)
    {
        if (m_fill)
            started(m_fillPath).quadTo(c.control, c.anchor);
        if (m_line)
            started(m_linePath).quadTo(c.control, c.anchor);
        m_pen = c.anchor;
    }
    void apply(const gfx::DrawRect& c)
    {
        shape([&](QPainterPath& path) { path.addRect(c.rect.normalized()); }, c.rect.normalized().topLeft());
    }
    void apply(const gfx::DrawRoundRect& c)
    {
        double rx = 0;
        double ry = 0;
        const QRectF rect = roundRectCorners(c, rx, ry);
        shape([&](QPainterPath& path) { path.addRoundedRect(rect, rx, ry); }, rect.topLeft());
    }
    void apply(const gfx::DrawCircle& c)
    {
        shape([&](QPainterPath& path) { path.addEllipse(c.center, c.radius, c.radius); },
              c.center + QPointF(c.radius, 0));
    }
    void apply(const gfx::DrawEllipse& c)
    {
        const QRectF rect = c.rect.normalized();
        shape([&](QPainterPath& path) { path.addEllipse(rect); }, QPointF(rect.right(), rect.center().y()));
    }

    // Adds a closed outline to whichever paths are in use. The pen is set first because addTo()
    // ends each path with a move to it; without that move a following lineTo would set out from
    // wherever Qt's outline ended.
    template <class Add> void shape(const Add& add, const QPointF& penAfter)
    {
        m_pen = penAfter;
        const auto addTo = [&](QPainterPath& path) {
            add(path);
            path.moveTo(m_pen);
        };
        if (m_fill && m_line && m_fillPath.elementCount() == 0 && m_linePath.elementCount() == 0) {
            // A box both filled and lined (every cell of a grid) builds one outline for the two.
            addTo(m_fillPath);
            // QPainterPath is implicitly shared, so this copies no elements until one of the two
            // paths grows. Both had to be without elements, or the assignment would lose line
            // segments gathered earlier.
            m_linePath = m_fillPath;
            return;
        }
        if (m_fill)
            addTo(m_fillPath);
        if (m_line)
            addTo(m_linePath);
    }

    // A path that starts at the pen.
    QPainterPath& started(QPainterPath& path)
    {
        // Qt would start the path at (0, 0) by itself, which is wrong after a flush or when a fill
        // begins in mid-drawing.
        if (path.elementCount() == 0)
            path.moveTo(m_pen);
        return path;
    }

    // Ends the current stroke but leaves the line style on. While a fill is open the stroke waits
    // in m_pendingStrokes, so a fill with a red and then a blue line comes out as fill, red, blue.
    // A path holding just a move is empty to Qt and makes no part.
    void flushLine()
    {
        if (m_line && !m_linePath.isEmpty()) {
            StrokePart part{*m_line, m_linePath, penOf(*m_line)};
            if (m_fill)
                m_pendingStrokes.push_back(std::move(part));
            else
                m_parts.emplace_back(std::move(part));
        }
        m_linePath = QPainterPath();
    }

    // The order matters: flushLine() must still see the fill open to hold its stroke back, and the
    // held strokes follow the fill. With no fill open, this just flushes the line. A fill without
    // a path makes no part, but its strokes still go out.
    void endFill()
    {
        // Lines drawn while the fill was open go above it.
        flushLine();
        if (m_fill && !m_fillPath.isEmpty())
            m_parts.emplace_back(FillPart{*m_fill, m_fillPath});
        for (StrokePart& stroke : m_pendingStrokes)
            m_parts.emplace_back(std::move(stroke));
        m_pendingStrokes.clear();
        m_fill.reset();
        m_fillPath = QPainterPath();
    }

    std::vector<GraphicsPart> m_parts;
    std::optional<FillStyle> m_fill;
    QPainterPath m_fillPath;
    std::optional<LineStyle> m_line;
    QPainterPath m_linePath;
    std::vector<StrokePart> m_pendingStrokes;
    QPointF m_pen;
};

// Caps, joins and miter limit come from the pen, so the hit outline follows the painted one. The
// width is in local units: a line of 0.2 is hit as 1 wide.
QPainterPath strokeArea(const StrokePart& stroke)
{
    QPainterPathStroker stroker(stroke.pen);
    // A hairline is hit as one pixel wide.
    stroker.setWidth(std::max(stroke.pen.widthF(), 1.0));
    return stroker.createStroke(stroke.path);
}

} // namespace

QColor colorOf(quint32 rgb, double alpha)
{
    QColor color = QColor::fromRgb(rgb & 0xFFFFFF);
    color.setAlphaF(float(alpha));
    return color;
}

// Scales first, then rotates, then moves. With width 200, tx 10 and no rotation, x = -819.2 maps
// to -100 + 110 = 10 and 819.2 to 210, the two sides of the box.
QTransform createGradientBox(double width, double height, double rotation, double tx, double ty)
{
    const double c = std::cos(rotation);
    const double s = std::sin(rotation);
    const double sx = width / gradientUnit;
    const double sy = height / gradientUnit;
    return QTransform(c * sx, s * sx, -s * sy, c * sy, tx + width / 2, ty + height / 2);
}

Graphics::Graphics(DisplayObject* owner) : m_owner(owner) {}

Graphics::~Graphics()
{
    releaseBitmaps();
}

// m_bitmaps has an entry for each beginBitmapFill(), repeats included, so each addUser() is
// matched by one removeUser().
void Graphics::releaseBitmaps()
{
    for (const auto& bitmap : m_bitmaps)
        bitmap->removeUser(m_owner);
    m_bitmaps.clear();
}

double Graphics::lineReach(const QPen& pen)
{
    const double half = pen.widthF() / 2;
    if (pen.joinStyle() == Qt::MiterJoin)
        return std::max(half, pen.miterLimit() * pen.widthF());
    return pen.capStyle() == Qt::SquareCap ? half * M_SQRT2 : half;
}

// Every recorded change passes here. Resetting the cache destroys the vector that parts() handed
// out, so a reference to it must not be kept across a drawing call.
void Graphics::record(GraphicsCommand command)
{
    m_commands.push_back(std::move(command));
    ++m_revision;
    m_parts.reset();
    m_hitAreas.reset();
    m_owner->markDirty(DirtyFlag::Content);
}

void Graphics::include(const QRectF& area)
{
    // Nothing would be painted. The test is whether a thickness is set, not its value, so a
    // hairline of 0 counts as a line.
    if (!m_filling && !m_lineThickness)
        return;
    unite(m_rect, area);
    const double half = m_lineThickness.value_or(0) / 2;
    unite(m_bounds, area.normalized().adjusted(-half, -half, half, half));
    if (m_filling)
        unite(m_painted, area.normalized());
    // A cosmetic pen reaches out in device pixels, which can't be added to a local area. The
    // widest reach is kept apart: thickness 4 with scale mode None leaves the area as it is and
    // gives a hairline reach of 2.
    if (m_lineThickness && m_hairline) {
        unite(m_painted, area.normalized());
        m_hairlineReach = std::max(m_hairlineReach, m_lineReach);
    } else if (m_lineThickness) {
        unite(m_painted, area.normalized().adjusted(-m_lineReach, -m_lineReach, m_lineReach, m_lineReach));
    }
}

void Graphics::clear()
{
    // Fill, line and pen state change only along with a recorded command, so an empty list means
    // there is nothing to reset.
    if (m_commands.empty())
        return;
    releaseBitmaps();
    m_commands.clear();
    m_bounds.reset();
    m_rect.reset();
    m_filling = false;
    // m_lineReach and m_hairline may keep old values: they are read only while a thickness is set,
    // and lineStyle() sets all three.
    m_lineThickness.reset();
    m_painted.reset();
    m_hairlineReach = 0;
    m_pen = QPointF();
    // Goes on counting instead of restarting, so a cache can't mistake the new drawing for an old
    // one.
    ++m_revision;
    m_parts.reset();
    m_hitAreas.reset();
    m_owner->markDirty(DirtyFlag::Content);
}

void Graphics::lineStyle(double thickness, quint32 color, double alpha, PixelHinting pixelHinting,
                         LineScaleMode scaleMode, CapsStyle caps, JointStyle joints, double miterLimit)
{
    // Tested before the clamp, which would let NaN through.
    if (std::isnan(thickness)) {
        m_lineThickness.reset();
        record(gfx::SetLineStyle{});
        return;
    }
    LineStyle style;
    style.thickness = std::clamp(thickness, 0.0, 255.0);
    style.color = color & 0xFFFFFF;
    style.alpha = std::clamp(alpha, 0.0, 1.0);
    style.pixelHinting = pixelHinting;
    style.scaleMode = scaleMode;
    style.caps = caps;
    style.joints = joints;
    style.miterLimit = miterLimit;
    m_lineThickness = style.thickness;
    // The same penOf() makes the pens of the parts, so the reach recorded here fits the strokes
    // painted later.
    const QPen pen = penOf(style);
    m_lineReach = lineReach(pen);
    m_hairline = pen.isCosmetic();
    record(gfx::SetLineStyle{style});
}

void Graphics::beginFill(quint32 color, double alpha)
{
    m_filling = true;
    record(gfx::BeginFill{SolidFill{color & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0)}});
}

void Graphics::beginGradientFill(GradientType type, std::vector<quint32> colors, std::vector<double> alphas,
                                 std::vector<int> ratios, const QTransform& matrix, SpreadMethod spread,
                                 double focalPointRatio)
{
    // Surplus entries are dropped: 3 colours with 2 alphas and 3 ratios make 2 stops.
    const std::size_t stops = std::min({colors.size(), alphas.size(), ratios.size()});
    GradientFill fill;
    fill.type = type;
    for (std::size_t i = 0; i < stops; ++i) {
        fill.colors.push_back(colors[i] & 0xFFFFFF);
        fill.alphas.push_back(std::clamp(alphas[i], 0.0, 1.0));
        fill.ratios.push_back(std::clamp(ratios[i], 0, 255));
    }
    fill.matrix = matrix;
    fill.spread = spread;
    fill.focalPointRatio = std::clamp(focalPointRatio, -1.0, 1.0);
    m_filling = true;
    record(gfx::BeginFill{std::move(fill)});
}

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const QTransform& matrix, Repeat repeat,
                               Smoothing smooth)
{
    // Thrown before anything changes, so the drawing stays as it was.
    if (!bitmap)
        throw Error(QStringLiteral("beginBitmapFill needs a bitmap"));
    bitmap->addUser(m_owner);
    m_bitmaps.push_back(bitmap);
    m_filling = true;
    // The pointer is moved only now, as the lines above still need it.
    record(gfx::BeginFill{BitmapFill{std::move(bitmap), matrix, repeat, smooth}});
}

// The bounds need no growth: the edge that closes the fill joins points already included. That
// edge gets no stroke, since lines have a path of their own.
void Graphics::endFill()
{
    m_filling = false;
    record(gfx::EndFill{});
}

// Leaves the bounds alone; the point counts once something is drawn from it.
void Graphics::moveTo(double x, double y)
{
    m_pen = QPointF(x, y);
    record(gfx::MoveTo{m_pen});
}

void Graphics::lineTo(double x, double y)
{
    const QPointF to(x, y);
    // Needs the pen's old position. The rectangle may have negative sizes, which include()
    // normalizes.
    include(QRectF(m_pen, to));
    m_pen = to;
    record(gfx::LineTo{to});
}

void Graphics::curveTo(double controlX, double controlY, double anchorX, double anchorY)
{
    const QPointF control(controlX, controlY);
    const QPointF anchor(anchorX, anchorY);
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    // Each axis is measured by itself, from the pen. The control point is left out of the bounds,
    // as the curve generally doesn't reach it.
    quadExtent(m_pen.x(), control.x(), anchor.x(), left, right);
    quadExtent(m_pen.y(), control.y(), anchor.y(), top, bottom);
    include(QRectF(QPointF(left, top), QPointF(right, bottom)));
    m_pen = anchor;
    record(gfx::CurveTo{control, anchor});
}

void Graphics::drawRect(double x, double y, double width, double height)
{
    const QRectF rect(x, y, width, height);
    include(rect);
    // With x = 10 and width = -30 the pen ends at x = -20, as in PartBuilder, which normalizes the
    // recorded rectangle too.
    m_pen = rect.normalized().topLeft();
    record(gfx::DrawRect{rect});
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight)
{
    // The NaN default is resolved before recording, so that it never reaches the corner clamp.
    const gfx::DrawRoundRect command{QRectF(x, y, width, height), ellipseWidth,
                                     std::isnan(ellipseHeight) ? ellipseWidth : ellipseHeight};
    include(command.rect);
    m_pen = command.rect.normalized().topLeft();
    record(command);
}

void Graphics::drawCircle(double x, double y, double radius)
{
    include(QRectF(x - radius, y - radius, 2 * radius, 2 * radius));
    m_pen = QPointF(x + radius, y);
    record(gfx::DrawCircle{QPointF(x, y), radius});
}

void Graphics::drawEllipse(double x, double y, double width, double height)
{
    const QRectF rect = QRectF(x, y, width, height).normalized();
    include(rect);
    m_pen = QPointF(rect.right(), rect.center().y());
    record(gfx::DrawEllipse{QRectF(x, y, width, height)});
}

// Fills a mutable cache from a const method, so even read-only calls from several threads need a
// lock.
const std::vector<GraphicsPart>& Graphics::parts() const
{
    if (!m_parts)
        m_parts = PartBuilder().build(m_commands);
    return *m_parts;
}

bool Graphics::hitTest(const QPointF& point) const
{
    // A hairline adds nothing to the bounds but is hit half a unit to each side, hence the margin.
    // It also gives a flat line's box some height, without which QRectF contains no point.
    if (!m_bounds || !m_bounds->adjusted(-0.5, -0.5, 0.5, 0.5).contains(point))
        return false;
    if (!m_hitAreas) {
        std::vector<QPainterPath> areas;
        for (const GraphicsPart& part : parts()) {
            // An outline left open needs no closing here, as QPainterPath::contains() treats it as
            // closed.
            if (const auto* fill = std::get_if<FillPart>(&part))
                areas.push_back(fill->path);
            else
                areas.push_back(strokeArea(std::get<StrokePart>(part)));
        }
        m_hitAreas = std::move(areas);
    }
    return std::any_of(m_hitAreas->begin(), m_hitAreas->end(),
                       [&](const QPainterPath& area) { return area.contains(point); });
}

} // namespace platform
