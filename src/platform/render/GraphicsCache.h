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

    // What paint() covers in local space, miter points and square caps included.
    QRectF bounds() const { return m_bounds; }
    // How far lines that do not scale (hairlines) reach past bounds(), in device pixels.
    double deviceReach() const { return m_deviceReach; }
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
    };

    static void fillRectangle(QPainter& painter, const Part& part);

    std::optional<quint64> m_revision;
    std::vector<Part> m_parts;
    QRectF m_bounds;
    double m_deviceReach = 0;
    mutable bool m_fillClipReady = false;
    mutable std::optional<QPainterPath> m_fillClip;
};

} // namespace platform
