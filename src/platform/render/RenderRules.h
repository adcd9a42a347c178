#pragma once

#include "platform/display/ColorTransform.h"

#include <QPainterPath>
#include <QRectF>
#include <QTransform>
#include <optional>

namespace platform {

class DisplayObject;
class RenderCache;

// What the renderer draws of an object and where, shared by the paint pass and the dirty-area walk.
// Areas are in the target's pixels (local space mapped by toDevice) and hold everything that gets ink,
// antialiased edges included.

// The object as its parent draws it: nothing when invisible, fully transparent or a mask; cut to its
// scroll rectangle and its mask, grown by its filters. Measured once per walk of the cache and matrix.
QRectF drawnBounds(DisplayObject& object, const QTransform& toDevice, RenderCache& cache);
// What the object's scroll rectangle lets show of what it holds; none without one.
std::optional<QRectF> scrollBounds(const DisplayObject& object, const QTransform& toDevice);
// Its own drawing and its descendants', without its own clips and filters.
QRectF contentBounds(DisplayObject& object, const QTransform& toDevice, RenderCache& cache);

// Local to target for the object's mask, which lives in its own place in the tree.
QTransform maskToDevice(const DisplayObject& masked, const QTransform& maskedToDevice);
// The mask as a clip path in its local space when it is a plain shape of fills; null otherwise.
const QPainterPath* maskClipPath(DisplayObject& mask, RenderCache& cache);

// Where the object's own drawing and its descendants go: a bitmap-cached subtree sits on whole pixels,
// so that its picture serves wherever the subtree moves.
QTransform placedMatrix(const DisplayObject& object, const QTransform& toDevice);

// Filters or cacheAsBitmap: drawn from a picture kept until the subtree changes.
bool cachesPicture(const DisplayObject& object);
// Drawn offscreen first: a kept picture, a colour transform beyond alpha, or a mask that is not a plain
// shape.
bool drawsThroughLayer(DisplayObject& object, RenderCache& cache);
// The colour transform needs work on the pixels (more than an alpha multiplier).
bool colorNeedsPixels(const DisplayObject& object);
// The colour transform's work on the pixels of an offscreen layer. The alpha multiplier goes to the
// painter's opacity instead, unless an alpha offset needs it applied first.
ColorTransform pixelTransform(const DisplayObject& object);

} // namespace platform
