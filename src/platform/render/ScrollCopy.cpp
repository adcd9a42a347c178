/*
 * Turns a whole-pixel move of one object into a copy within the stage image. find() accepts or
 * refuses the change and fixes the clip and the distance; fills() and repaintArea() then weigh the
 * copy against plain painting, and apply() moves the pixels. The area from repaintArea() is
 * painted only after apply(), because the copy reads the last frame's pixels. A refusal at any
 * step before apply() leaves the image as it was, so the caller can still repaint the old and new
 * areas instead.
 */
#include "platform/render/ScrollCopy.h"

#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/render/RenderCache.h"
#include "platform/render/RenderRules.h"
#include "platform/render/ShownState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Absorbs the rounding of matrix products: a move of 2.9999999999 pixels still counts as 3.
constexpr double tolerance = 1e-9;

bool integral(double value)
{
    return std::abs(value - std::round(value)) < tolerance;
}

bool straight(const QTransform& matrix)
{
    // Qt orders the types by complexity. Up to TxScale a rectangle maps to an upright rectangle,
    // so mapRect() gives its exact shape and not a larger bounding box.
    return matrix.type() <= QTransform::TxScale;
}

// The object's drawing with everything above it up to the root, as the renderer places it: the root at
// the origin.
QTransform deviceMatrix(const DisplayObject& object)
{
    QTransform matrix;
    // The loop ends before the root's own matrix. QTransform applies the left factor first, hence
    // the walk from the object upwards.
    for (const DisplayObject* up = &object; up->parent(); up = up->parent())
        matrix *= up->matrixToParent();
    return matrix;
}

// Narrows clip to the object's mask: it must be a plain rectangle beside the object that did not change.
bool narrowToMask(const DisplayObject& object, const QTransform& toDevice, RenderCache& cache, QRectF& clip)
{
    DisplayObject* mask = object.mask().get();
    if (!mask)
        return true;
    // A mask under another parent could move with that parent, and a changed mask no longer clips
    // as it did when the pixels were painted.
    if (mask->parent() != object.parent() || mask->subtreeDirty())
        return false;
    const QPainterPath* path = maskClipPath(*mask, cache);
    const QTransform matrix = maskToDevice(object, toDevice);
    if (!path || !straight(matrix) || !isRectangle(*path))
        return false;
    clip &= matrix.mapRect(path->boundingRect());
    return true;
}

bool narrowToScroll(const DisplayObject& object, const QTransform& toDevice, QRectF& clip)
{
    if (!object.scrollRect())
        return true;
    if (!straight(toDevice))
        return false;
    clip &= toDevice.mapRect(*object.scrollRect());
    return true;
}

// The whole pixels inside a clip.
QRect innerPixels(const QRectF& clip)
{
    if (clip.isEmpty())
        return {};
    // Partly covered edge pixels are left out, as they blend with what lies outside. A clip from
    // 10.2 to 20.7 gives the pixels 11 to 19; one narrower than a pixel can give an empty
    // rectangle, which find() refuses.
    const QPoint topLeft(int(std::ceil(clip.left() - tolerance)), int(std::ceil(clip.top() - tolerance)));
    const QPoint bottomRight(int(std::floor(clip.right() + tolerance)) - 1,
                             int(std::floor(clip.bottom() + tolerance)) - 1);
    return QRect(topLeft, bottomRight);
}

qint64 pixelCount(const QRegion& region)
{
    // The rectangles of a QRegion do not overlap, so no pixel is counted twice.
    qint64 count = 0;
    for (const QRect& rect : region)
        count += qint64(rect.width()) * rect.height();
    return count;
}

void shiftKeptBounds(DisplayObject& object, QPoint delta, RenderCache& cache)
{
    // Copied objects may not be painted this frame, yet the next change of one needs to know where
    // it was last shown.
    if (NodeCache* entry = cache.find(object))
        entry->lastBounds.translate(delta);
    for (const auto& attached : object.attachedObjects())
        shiftKeptBounds(*attached, delta, cache);
}

} // namespace

// The target is the part of the clip whose source lies in the clip too. With rows 0 to 99 and a
// move of -30, rows 0 to 69 are filled from rows 30 to 99, and rows 70 to 99 are left to paint.
ScrollCopy::ScrollCopy(DisplayObject& object, const QTransform& toDevice, QPoint delta, const QRect& clip)
    : m_object(&object), m_toDevice(toDevice), m_delta(delta), m_clip(clip),
      m_target(clip & clip.translated(delta))
{
    for (const DisplayObject* up = object.parent(); up; up = up->parent())
        m_ancestors.push_back(up);
}

std::optional<ScrollCopy> ScrollCopy::find(DisplayObject& object, const QTransform& parentToDevice,
                                           RenderCache& cache, const QRect& extent)
{
    const NodeCache* entry = cache.find(object);
    if (!entry || !entry->shown || !object.parent() || drawsThroughLayer(object, cache))
        return std::nullopt;
    // The clips that matter are found up the parent links: they must lead to the stage, not stop at
    // an object attached otherwise (a button's state).
    const DisplayObject* top = object.parent();
    while (top->parent())
        top = top->parent();
    if (top->kind() != DisplayKind::Stage)
        return std::nullopt;
    const ShownState& was = *entry->shown;
    const ShownState now = ShownState::of(object);
    // A move carries the object's own scroll clip along; a scroll leaves it in place.
    bool scrolled = false;
    // The flags are compared for equality, so a second kind of change, such as new content along
    // with the move, rules the copy out.
    if (object.dirtyFlags() == DirtyFlags(DirtyFlag::Appearance) && now.scrollRect && now.looksLike(was))
        scrolled = true;
    else if (object.dirtyFlags() != DirtyFlags(DirtyFlag::Transform))
        return std::nullopt;

    // One parent matrix serves for both places because the ancestors have not changed since the
    // last frame.
    const QTransform before = was.toParent * parentToDevice;
    const QTransform after = now.toParent * parentToDevice;
    // Only the difference must be whole: from 10.25 to 13.25 is a move of 3 with the same
    // antialiasing, while from 10.25 to 13.5 every edge would blend differently.
    if (before.m11() != after.m11() || before.m12() != after.m12() || before.m21() != after.m21() ||
        before.m22() != after.m22() || !integral(after.dx() - before.dx()) ||
        !integral(after.dy() - before.dy()))
        return std::nullopt;
    const QPoint delta(int(std::lround(after.dx() - before.dx())), int(std::lround(after.dy() - before.dy())));
    if (delta.isNull())
        return std::nullopt;

    QRectF clip(extent);
    if (scrolled && !narrowToScroll(object, after, clip))
        return std::nullopt;
    // The mask is a sibling, so it stays in place even when the object itself moves.
    if (!narrowToMask(object, after, cache, clip))
        return std::nullopt;
    for (const DisplayObject* up = object.parent(); up; up = up->parent()) {
        const QTransform upToDevice = deviceMatrix(*up);
        if (!narrowToScroll(*up, upToDevice, clip) || !narrowToMask(*up, upToDevice, cache, clip))
            return std::nullopt;
    }
    const QRect inner = innerPixels(clip);
    // A move as long as the clip leaves no old pixel to reuse.
    if (inner.isEmpty() || (inner & inner.translated(delta)).isEmpty())
        return std::nullopt;
    return ScrollCopy(object, after, delta, inner);
}

bool ScrollCopy::fills(const QRegion& moved) const
{
    return 2 * pixelCount(moved & m_target) >= pixelCount(QRegion(m_target));
}

std::optional<QRegion> ScrollCopy::repaintArea(DisplayObject& root, const QRegion& moved, const QRegion& others,
                                               RenderCache& cache) const
{
    QRegion uneven;
    collectUneven(root, QTransform(), cache, uneven);
    // A pixel copied from where something else was, or onto where something else is, is painted again.
    const QRegion kept(m_target);
    // Something that stays at rows 50 to 59 under a move of -30 is also copied to rows 20 to 29,
    // so both places are painted.
    const QRegion elsewhere = others | uneven;
    const QRegion area = (moved - kept) | others | ((elsewhere | elsewhere.translated(m_delta)) & kept);
    // Copying pays when most of what it moves would have been painted, and little of that still is.
    const qint64 spared = pixelCount((kept & moved) - area);
    // Take a list filling 100 x 100 pixels. A move of 30 rows spares 7000 and paints 3000, so it
    // is copied; a move of 60 paints 6000, more than half, and is refused.
    if (2 * spared < pixelCount(kept) || 2 * pixelCount(area & moved) > pixelCount(moved))
        return std::nullopt;
    return area;
}

void ScrollCopy::apply(QImage& image, RenderCache& cache) const
{
    // Lies inside m_clip, and so inside the extent given to find(), which must be the image's
    // rectangle.
    const QRect from = m_target.translated(-m_delta);
    const qsizetype stride = image.bytesPerLine();
    const qsizetype depth = image.depth() / 8;
    uchar* bits = image.bits();
    const auto copyRow = [&](int y) {
        // In a sideways move the source and target of a row overlap, which memcpy does not allow.
        std::memmove(bits + y * stride + m_target.left() * depth,
                     bits + (y - m_delta.y()) * stride + from.left() * depth, m_target.width() * depth);
    };
    // Rows are read before they are overwritten.
    if (m_delta.y() > 0) {
        // Moving down by 5, row 20 reads row 15, so row 15 must not be written first.
        for (int y = m_target.bottom(); y >= m_target.top(); --y)
            copyRow(y);
    } else {
        for (int y = m_target.top(); y <= m_target.bottom(); ++y)
            copyRow(y);
    }
    for (const auto& attached : m_object->attachedObjects())
        shiftKeptBounds(*attached, m_delta, cache);
    // Its own area is cut by clips that did not move.
    cache.entry(*m_object).lastBounds = drawnBounds(*m_object, m_toDevice, cache).toAlignedRect();
}

void ScrollCopy::collectUneven(DisplayObject& object, const QTransform& toDevice, RenderCache& cache,
                               QRegion& uneven) const
{
    if (&object == m_object)
        return;
    // An ancestor contains the moved object, so its bounds say nothing about other drawings: its
    // own graphics and other children are checked one by one. Its scroll rectangle and mask
    // already narrowed m_clip.
    if (!holdsObject(object)) {
        const QRectF bounds = drawnBounds(object, toDevice, cache);
        if (!bounds.intersects(QRectF(m_clip)))
            return;
        // Clipped or drawn as one picture: all of it counts.
        if (drawsThroughLayer(object, cache) || object.mask() || object.scrollRect()) {
            uneven += bounds.toAlignedRect() & m_clip;
            return;
        }
    }
    const Graphics* graphics = nullptr;
    switch (object.kind()) {
    case DisplayKind::Shape:
        graphics = &static_cast<Shape&>(object).graphics();
        break;
    case DisplayKind::Container:
    case DisplayKind::FrameClip:
    case DisplayKind::Stage:
        graphics = static_cast<Container&>(object).graphicsIfAny();
        break;
    case DisplayKind::Bitmap:
    case DisplayKind::TextField:
        uneven += contentBounds(object, toDevice, cache).toAlignedRect() & m_clip;
        break;
    // Adds nothing itself; what it shows is reached through its attached objects below.
    case DisplayKind::StateButton:
        break;
    }
    if (graphics && !graphics->empty()) {
        GraphicsCache& drawing = cache.entry(object).graphics;
        drawing.update(*graphics);
        uneven += drawing.unevenArea(toDevice, m_clip);
    }
    for (const auto& attached : object.attachedObjects())
        collectUneven(*attached, attached->matrixToParent() * toDevice, cache, uneven);
}

bool ScrollCopy::holdsObject(const DisplayObject& object) const
{
    return std::find(m_ancestors.begin(), m_ancestors.end(), &object) != m_ancestors.end();
}

} // namespace platform
