#pragma once

#include "platform/display/DisplayVisitor.h"
#include "platform/render/ImageLayer.h"

#include <QRectF>
#include <QRegion>
#include <QTransform>

class QPainter;

namespace platform {

class DisplayObject;
class Graphics;
class RenderCache;
struct NodeCache;

// One walk of a subtree onto a painter: each object with its transform, alpha, colour transform,
// scroll rectangle, mask and filters. Objects outside the visible area are skipped. Every drawing sets
// the painter's transform it needs; clip and opacity changes are scoped by PainterGuard.
class PaintPass : public DisplayVisitor
{
public:
    // Whether each object drawn notes the area it covers, for the next frame's dirty area.
    enum class Tracking { Bounds, None };

    // visible: the area being repainted, in target pixels; extent: the whole target, which bounds the
    // pictures made offscreen; uncleared: the part of the painter's clip still to be cleared before
    // anything is drawn on it (clearRest()), which a first kept picture is copied over instead.
    PaintPass(QPainter& painter, RenderCache& cache, const QRectF& visible, const QRectF& extent,
              Tracking tracking, const QRegion& uncleared = {});

    // The object's own drawing and its descendants, nothing of its own display properties.
    void drawContent(DisplayObject& object, const QTransform& toDevice);
    // The object as its parent shows it. The passes that track bounds ask for the pictures of cached
    // objects that reach out of the target, but not far, to be drawn ahead (RenderCache::askAhead).
    void drawObject(DisplayObject& object, const QTransform& toDevice);
    // Draws up to that many pixels of the object's kept picture that it does not hold yet, the picture
    // made first when need be, if it is one drawn as frames show it and the object is still cached and
    // shown; returns the pixels drawn.
    qint64 drawAhead(DisplayObject& object, const QTransform& toDevice, qint64 pixels);

    // Clears what is left uncleared, to transparent.
    void clearRest();

    void visit(Shape& shape) override;
    void visit(Container& container) override;
    void visit(Bitmap& bitmap) override;
    void visit(TextField& field) override;
    void visit(FrameClip& clip) override;
    void visit(StateButton& button) override;
    void visit(Stage& stage) override;

private:
    // The scroll rectangle's clip, then the content; the caller scopes the clip.
    void drawClipped(DisplayObject& object, const QTransform& toDevice);
    void drawGraphics(const Graphics& graphics, const DisplayObject& owner);
    // The kept picture when it is still good, else a new one (kept when the object caches).
    ImageLayer picture(DisplayObject& object, const QTransform& toDevice);
    // Where a picture of the object goes on the target: all of its subtree when it is kept and not too
    // large, else what can show of it, with cutTo set to the target.
    QRect layerArea(DisplayObject& object, const QTransform& toDevice, bool kept, QRectF& cutTo);
    ImageLayer renderLayer(DisplayObject& object, const QTransform& toDevice, const QRect& rect);
    enum class Making { Any, DrawnAsShown };
    // The object's kept picture placed for toDevice: the one kept when it still serves, else a new one.
    // A new picture that is not drawn as frames show it is drawn at once, or not made (null) for
    // Making::DrawnAsShown.
    NodeCache* placePicture(DisplayObject& object, const QTransform& toDevice, Making making);
    // Draws the missing part (in the picture's pixels) into the kept picture.
    void drawMissing(DisplayObject& object, NodeCache& entry, const QRegion& missing);
    // Draws the subtree into part of the layer (in its pixels), cleared first; toDevice maps to the
    // target.
    void paintLayer(ImageLayer& layer, DisplayObject& object, const QTransform& toDevice, const QRect& part);
    // The same through a painter whose device holds the layer over area (target pixels) from its row
    // firstRow on.
    void paintLayer(QPainter& painter, const QRect& area, DisplayObject& object, const QTransform& toDevice,
                    const QRect& part, int firstRow = 0);
    void applyMask(ImageLayer& layer, DisplayObject& mask, const QTransform& maskMatrix);
    // Whether a picture over covered can be copied over the uncleared pixels: nothing is drawn there yet,
    // and nothing but the pass's clip and full opacity holds.
    bool copiesOverUncleared(const DisplayObject& object, const QRect& covered) const;

    QPainter& m_painter;
    RenderCache& m_cache;
    QRectF m_visible;
    QRectF m_extent;
    Tracking m_tracking;
    // What the pass repaints, and the part of it not yet cleared nor drawn on.
    QRegion m_clip;
    QRegion m_uncleared;
    // Local to target for the object being visited.
    QTransform m_toDevice;
};

} // namespace platform
