#pragma once

#include "platform/render/RenderCache.h"

#include <QImage>
#include <QRectF>
#include <QRegion>
#include <QTransform>

class QPainter;

namespace platform {

class DisplayObject;
class Stage;

// Draws the display tree with QPainter, from outside the tree.
//
// render() keeps the stage image up to date: it repaints only the area that changed since the last
// call (the old and new bounds of each changed object, filter margins included), reusing the cached
// pictures of filtered and bitmap-cached subtrees that did not change, and then clears the tree's dirty
// marks. A kept picture holds all of its subtree (up to a few stage areas), so that it serves while
// only the subtree's place and alpha change, partly off the stage too; the pictures of objects that
// left the stage are let go, the memory of one kept for the next picture. A bitmap-cached object
// beside the stage or partly off it has its picture drawn ahead, a part in each frame that paints, so
// that it slides in without being drawn then. Content that only moved by whole pixels under a clip
// that stayed (a dragged list) is copied within the image, and only what comes into view is painted.
// A clean stage costs nothing and touches no pixel.
class Renderer
{
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Brings image() up to date with the stage (stageWidth x stageHeight, transparent where nothing is
    // drawn) and returns the area whose pixels were repainted or copied: empty when nothing changed, the
    // whole image after a resize.
    QRegion render(Stage& stage);
    // ARGB32_Premultiplied.
    const QImage& image() const { return m_image; }
    // The memory held by the pictures kept for filtered and bitmap-cached subtrees on the stage.
    qint64 pictureBytes() const { return m_cache.pictureBytes(); }

    // Draws the subtree of root through the painter, root's local space mapped by matrix. Root's own
    // transform, alpha, colour transform, mask, scroll rectangle and filters are left out, as a bitmap's
    // draw() takes them; its descendants are drawn with theirs.
    void paint(QPainter& painter, DisplayObject& root, const QTransform& matrix);

private:
    struct DirtyArea;

    void collect(DisplayObject& object, const QTransform& parentToDevice, bool covered, bool inLayer,
                 const QRectF& clip, DirtyArea& dirty, QRegion& area);
    void repaint(Stage& stage, const QRegion& area);
    // Draws part of the pictures that passes asked to be drawn ahead, so that what slides in need not
    // be drawn as it comes; also in a frame that repainted nothing. filterRunsBefore: the filtered
    // layers' runs when the frame began.
    void drawAhead(Stage& stage, const QRegion& repainted, quint64 filterRunsBefore);

    RenderCache m_cache;
    QImage m_image;
};

} // namespace platform
