#pragma once

#include "platform/display/GraphicsCommand.h"

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QRegion>
#include <QTransform>
#include <optional>
#include <vector>

class QPainter;

namespace platform {

class Graphics;

// Whether the path is one axis-aligned rectangle.
bool isRectangle(const QPainterPath& path);

// A Graphics turned into paths, pens and brushes, rebuilt only when the drawing changed.
class GraphicsCache
{
public:
    // Rebuilds from the graphics if its revision moved on since the last call.
    void update(const Graphics& graphics);
    // In the painter's current (local) coordinates.
    void paint(QPainter& painter) const;

    // The fills as one clip path, when the drawing has no lines; null otherwise.
    const QPainterPath* fillClip() const;
    // What the drawing puts on area (target pixels) other than one colour over all of it: the bounds of
    // every part but the solid filled rectangles that cover area whole.
    QRegion unevenArea(const QTransform& toDevice, const QRect& area) const;

private:
    struct Part
    {
        QPainterPath path;
        std::optional<QPen> pen;
        QBrush brush;
        // Bitmap fills read the bitmap's pixels when painted, since those change without the drawing.
        std::optional<BitmapFill> bitmap;
        // A fill of one rectangle, which may be cut to the painter's clip first.
        bool rectangle = false;
        // A line whose every figure ends where it starts.
        bool closed = false;
        // The fill cut to the last area it was filled in.
        mutable QRectF cutTo;
        mutable std::optional<QPainterPath> cut;
    };

    // The part of bounds (local) that the painter's clip lets show, with room for antialiasing; none
    // when the clip cannot be mapped back.
    static std::optional<QRectF> cutArea(const QPainter& painter, const QRectF& bounds);
    static void fillRectangle(QPainter& painter, const Part& part);
    // cutArea() when bounds are much larger than it.
    static std::optional<QRectF> largeCut(const QPainter& painter, const QRectF& bounds);
    // Fills the part of shape inside cut; false when it is left to the caller to draw whole.
    static bool fillCut(QPainter& painter, const Part& part, const QPainterPath& shape, const QBrush& brush,
                        const QRectF& cut);
    static void fillShape(QPainter& painter, const Part& part);
    static void strokeShape(QPainter& painter, const Part& part);

    std::optional<quint64> m_revision;
    std::vector<Part> m_parts;
    mutable bool m_fillClipReady = false;
    mutable std::optional<QPainterPath> m_fillClip;
};

} // namespace platform
