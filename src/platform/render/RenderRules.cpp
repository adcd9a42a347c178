/*
 * Measures where objects land on the target and decides whether they are drawn directly, clipped
 * by a mask's path, or through a layer. drawnBounds() and contentBounds() call each other down the
 * tree: the first applies an object's own properties, the second joins what lies inside it. Bounds
 * of containers, buttons and masked objects are kept in the RenderCache for one walk, so a changed
 * tree needs beginWalk() before it is measured again.
 */
#include "platform/render/RenderRules.h"

#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/StateButton.h"
#include "platform/render/RenderCache.h"

#include <cmath>
#include <optional>

namespace platform {

namespace {

// Antialiasing and smooth sampling reach into the next pixel.
constexpr double edge = 1;

QRectF graphicsBounds(const Graphics& graphics, const QTransform& toDevice)
{
    // Known from the recording: the paths wait for the first paint, which a page drawn ahead spreads
    // over frames.
    const QRectF area = graphics.paintedArea();
    // An area with width but no height is not null, so it still gets its reach.
    if (area.isNull())
        return {};
    // Added after mapping, so the reach is in target pixels and does not grow with the object's
    // scale.
    const double reach = graphics.hairlineReach() + edge;
    return toDevice.mapRect(area).adjusted(-reach, -reach, reach, reach);
}

QRectF boxBounds(const QRectF& box, const QTransform& toDevice)
{
    if (box.isEmpty())
        return {};
    return toDevice.mapRect(box).adjusted(-edge, -edge, edge, edge);
}

// The move from one matrix to the other, when it moves by whole pixels and does nothing else.
std::optional<QPointF> wholeMove(const QTransform& from, const QTransform& to)
{
    if (from.m11() != to.m11() || from.m12() != to.m12() || from.m21() != to.m21() ||
        from.m22() != to.m22() || from.m13() != 0 || from.m23() != 0 || from.m33() != 1 || to.m13() != 0 ||
        to.m23() != 0 || to.m33() != 1)
        return std::nullopt;
    // Going from dx 10.25 to 74.25 moves by 64 and is accepted; going to 74.5 is not, as edges
    // would cover pixels differently.
    const QPointF delta(to.dx() - from.dx(), to.dy() - from.dy());
    if (delta.x() != std::round(delta.x()) || delta.y() != std::round(delta.y()))
        return std::nullopt;
    return delta;
}

// Measured afresh.
QRectF measureDrawnBounds(DisplayObject& object, const QTransform& toDevice, RenderCache& cache)
{
    const QTransform placed = placedMatrix(object, toDevice);
    // The order matters: the scroll rectangle cuts the content before filters spread it, and the
    // mask cuts the filtered result.
    QRectF area = contentBounds(object, placed, cache);
    if (const auto scroll = scrollBounds(object, placed))
        area &= *scroll;
    if (area.isEmpty())
        return {};
    area = filteredBounds(area, object.filters());
    // Measured by contentBounds() because drawnBounds() gives nothing for a mask. The mask is
    // placed from the unrounded toDevice, not from placed.
    if (const auto& mask = object.mask())
        area &= contentBounds(*mask, maskToDevice(object, toDevice), cache);
    return area.isEmpty() ? QRectF() : area;
}

bool measuresAtOnce(const DisplayObject& object)
{
    // A mask may be a whole subtree, so even a masked leaf is worth an entry.
    if (object.mask())
        return false;
    switch (object.kind()) {
    case DisplayKind::Shape:
    case DisplayKind::TextField:
    case DisplayKind::Bitmap:
        return true;
    default:
        return false;
    }
}

} // namespace

QRectF contentBounds(DisplayObject& object, const QTransform& toDevice, RenderCache& cache)
{
    switch (object.kind()) {
    case DisplayKind::Shape:
        return graphicsBounds(static_cast<Shape&>(object).graphics(), toDevice);
    case DisplayKind::Container:
    case DisplayKind::FrameClip:
    case DisplayKind::Stage: {
        auto& container = static_cast<Container&>(object);
        QRectF area;
        if (const Graphics* graphics = container.graphicsIfAny())
            area = graphicsBounds(*graphics, toDevice);
        // Hidden children return a null rectangle, which the union ignores.
        for (const auto& child : container.children())
            area |= drawnBounds(*child, child->matrixToParent() * toDevice, cache);
        return area;
    }
    case DisplayKind::Bitmap:
    case DisplayKind::TextField:
        return boxBounds(object.contentBounds(), toDevice);
    case DisplayKind::StateButton: {
        DisplayObject* state = static_cast<StateButton&>(object).currentStateObject();
        return state ? drawnBounds(*state, state->matrixToParent() * toDevice, cache) : QRectF();
    }
    }
    return {};
}

std::optional<QRectF> scrollBounds(const DisplayObject& object, const QTransform& toDevice)
{
    // No value means no scrolling; an empty scroll rectangle gives an empty box instead, which
    // hides everything.
    if (const auto& scroll = object.scrollRect())
        return boxBounds(*scroll, toDevice);
    return std::nullopt;
}

QRectF drawnBounds(DisplayObject& object, const QTransform& toDevice, RenderCache& cache)
{
    // A positive alpha offset can show an object whose alpha is 0.
    if (!object.visible() || object.isMask() ||
        (object.alpha() <= 0 && object.colorTransform().alphaOffset <= 0))
        return {};
    // A leaf measures as cheaply as a look-up would: it keeps no entry for it, which a new page's first
    // walk would make for every one.
    if (measuresAtOnce(object))
        return measureDrawnBounds(object, toDevice, cache);
    NodeCache& entry = cache.entry(object);
    if (entry.boundsWalk == cache.walk()) {
        if (entry.boundsMatrix == toDevice)
            return entry.drawnBounds;
        // The bands of a picture see its subtree moved by whole pixels: measured once a walk, the rest
        // moved. A pixel more on each side covers how a whole pixel less or more may round a place.
        if (const auto delta = wholeMove(entry.boundsMatrix, toDevice)) {
            // Growing an empty rectangle would turn it into a 2 by 2 one.
            if (entry.drawnBounds.isEmpty())
                return {};
            // Not stored, so the extra pixel never adds up over several moves.
            return entry.drawnBounds.translated(*delta).adjusted(-edge, -edge, edge, edge);
        }
    }
    entry.boundsWalk = cache.walk();
    entry.boundsMatrix = toDevice;
    entry.drawnBounds = measureDrawnBounds(object, toDevice, cache);
    return entry.drawnBounds;
}

QTransform maskToDevice(const DisplayObject& masked, const QTransform& maskedToDevice)
{
    // Applied left to right: mask to root, root to masked, masked to target. With the mask at x
    // 30, the masked object at 10 and a target offset of 100, the mask lands at 120.
    return masked.mask()->concatenatedMatrix() * masked.concatenatedMatrix().inverted() * maskedToDevice;
}

const QPainterPath* maskClipPath(DisplayObject& mask, RenderCache& cache)
{
    // Only a plain shape can serve as a clip; null makes drawsThroughLayer() choose a layer.
    if (mask.kind() != DisplayKind::Shape || mask.mask() || mask.scrollRect() || !mask.filters().empty())
        return nullptr;
    GraphicsCache& drawing = cache.entry(mask).graphics;
    // Brought up to date first, since fillClip() is read from this cached drawing.
    drawing.update(static_cast<Shape&>(mask).graphics());
    return drawing.fillClip();
}

QTransform placedMatrix(const DisplayObject& object, const QTransform& toDevice)
{
    if (!object.cacheAsBitmap())
        return toDevice;
    // Only the translation is rounded, so dx 10.6 becomes 11 while scale and rotation stay exact.
    return QTransform(toDevice.m11(), toDevice.m12(), toDevice.m13(), toDevice.m21(), toDevice.m22(),
                      toDevice.m23(), std::round(toDevice.dx()), std::round(toDevice.dy()), toDevice.m33());
}

bool cachesPicture(const DisplayObject& object)
{
    // Filters alone are enough to keep a picture, though placedMatrix() rounds only for
    // cacheAsBitmap().
    return object.cacheAsBitmap() || !object.filters().empty();
}

bool colorNeedsPixels(const DisplayObject& object)
{
    ColorTransform color = object.colorTransform();
    // A multiplier of 0.5 alone needs no layer; any other change of colour does.
    color.alphaMultiplier = 1;
    return !color.isIdentity();
}

ColorTransform pixelTransform(const DisplayObject& object)
{
    ColorTransform color = object.colorTransform();
    // With no offset, 0.5 becomes 1, so a fade leaves the look equal; with an offset of 20 it
    // stays 0.5 and a fade changes the look.
    if (color.alphaOffset == 0)
        color.alphaMultiplier = 1;
    return color;
}

bool drawsThroughLayer(DisplayObject& object, RenderCache& cache)
{
    // The mask is tested last, since that test may update its cached drawing.
    return cachesPicture(object) || colorNeedsPixels(object) ||
           (object.mask() && !maskClipPath(*object.mask(), cache));
}

} // namespace platform
