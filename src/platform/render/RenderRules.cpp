#include "platform/render/RenderRules.h"

#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/StateButton.h"
#include "platform/render/RenderCache.h"

#include <cmath>

namespace platform {

namespace {

// Antialiasing and smooth sampling reach into the next pixel.
constexpr double edge = 1;

QRectF graphicsBounds(const Graphics& graphics, const DisplayObject& owner, const QTransform& toDevice,
                      RenderCache& cache)
{
    if (graphics.empty())
        return {};
    GraphicsCache& drawing = cache.entry(owner).graphics;
    drawing.update(graphics);
    if (drawing.bounds().isNull())
        return {};
    const double reach = drawing.deviceReach() + edge;
    return toDevice.mapRect(drawing.bounds()).adjusted(-reach, -reach, reach, reach);
}

QRectF boxBounds(const QRectF& box, const QTransform& toDevice)
{
    if (box.isEmpty())
        return {};
    return toDevice.mapRect(box).adjusted(-edge, -edge, edge, edge);
}

// Measured afresh.
QRectF measureDrawnBounds(DisplayObject& object, const QTransform& toDevice, RenderCache& cache)
{
    const QTransform placed = placedMatrix(object, toDevice);
    QRectF area = contentBounds(object, placed, cache);
    if (const auto scroll = scrollBounds(object, placed))
        area &= *scroll;
    if (area.isEmpty())
        return {};
    area = filteredBounds(area, object.filters());
    if (const auto& mask = object.mask())
        area &= contentBounds(*mask, maskToDevice(object, toDevice), cache);
    return area.isEmpty() ? QRectF() : area;
}

} // namespace

QRectF contentBounds(DisplayObject& object, const QTransform& toDevice, RenderCache& cache)
{
    switch (object.kind()) {
    case DisplayKind::Shape:
        return graphicsBounds(static_cast<Shape&>(object).graphics(), object, toDevice, cache);
    case DisplayKind::Container:
    case DisplayKind::FrameClip:
    case DisplayKind::Stage: {
        auto& container = static_cast<Container&>(object);
        QRectF area;
        if (const Graphics* graphics = container.graphicsIfAny())
            area = graphicsBounds(*graphics, object, toDevice, cache);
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
    if (const auto& scroll = object.scrollRect())
        return boxBounds(*scroll, toDevice);
    return std::nullopt;
}

QRectF drawnBounds(DisplayObject& object, const QTransform& toDevice, RenderCache& cache)
{
    if (!object.visible() || object.isMask() ||
        (object.alpha() <= 0 && object.colorTransform().alphaOffset <= 0))
        return {};
    NodeCache& entry = cache.entry(object);
    if (entry.boundsWalk == cache.walk() && entry.boundsMatrix == toDevice)
        return entry.drawnBounds;
    entry.boundsWalk = cache.walk();
    entry.boundsMatrix = toDevice;
    entry.drawnBounds = measureDrawnBounds(object, toDevice, cache);
    return entry.drawnBounds;
}

QTransform maskToDevice(const DisplayObject& masked, const QTransform& maskedToDevice)
{
    return masked.mask()->concatenatedMatrix() * masked.concatenatedMatrix().inverted() * maskedToDevice;
}

const QPainterPath* maskClipPath(DisplayObject& mask, RenderCache& cache)
{
    if (mask.kind() != DisplayKind::Shape || mask.mask() || mask.scrollRect() || !mask.filters().empty())
        return nullptr;
    GraphicsCache& drawing = cache.entry(mask).graphics;
    drawing.update(static_cast<Shape&>(mask).graphics());
    return drawing.fillClip();
}

QTransform placedMatrix(const DisplayObject& object, const QTransform& toDevice)
{
    if (!object.cacheAsBitmap())
        return toDevice;
    return QTransform(toDevice.m11(), toDevice.m12(), toDevice.m13(), toDevice.m21(), toDevice.m22(),
                      toDevice.m23(), std::round(toDevice.dx()), std::round(toDevice.dy()), toDevice.m33());
}

bool cachesPicture(const DisplayObject& object)
{
    return object.cacheAsBitmap() || !object.filters().empty();
}

bool colorNeedsPixels(const DisplayObject& object)
{
    ColorTransform color = object.colorTransform();
    color.alphaMultiplier = 1;
    return !color.isIdentity();
}

ColorTransform pixelTransform(const DisplayObject& object)
{
    ColorTransform color = object.colorTransform();
    if (color.alphaOffset == 0)
        color.alphaMultiplier = 1;
    return color;
}

bool drawsThroughLayer(DisplayObject& object, RenderCache& cache)
{
    return cachesPicture(object) || colorNeedsPixels(object) ||
           (object.mask() && !maskClipPath(*object.mask(), cache));
}

} // namespace platform
