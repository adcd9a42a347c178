/*
 * Paints a display object or another bitmap into a bitmap's image. Both draw overloads work inside
 * edit and pass drawInto a callback that does the painting, while drawInto chooses between
 * painting straight onto the target and going through a layer. The clip is set before the callback
 * runs, so it is in target pixels and the matrix does not move it.
 */
#include "platform/display/BitmapData.h"
#include "platform/render/ImageFilters.h"
#include "platform/render/ImageLayer.h"
#include "platform/render/Renderer.h"

#include <QPainter>
#include <functional>

namespace platform {

namespace {

// Draws through a transparent layer when the colour transform has work to do on the pixels.
void drawInto(QImage& target, const ColorTransform& colorTransform, const std::optional<QRectF>& clipRect,
              const std::function<void(QPainter&)>& draw)
{
    const auto clipped = [&](QPainter& painter) {
        if (clipRect)
            painter.setClipRect(*clipRect);
    };
    if (colorTransform.isIdentity()) {
        QPainter painter(&target);
        clipped(painter);
        draw(painter);
        return;
    }
    QImage layer = transparentImage(target.size());
    {
        QPainter painter(&layer);
        clipped(painter);
        draw(painter);
    }
    // Only the new drawing is transformed here; what the target already holds shows through
    // unchanged where the layer is transparent.
    applyColorTransform(layer, colorTransform);
    QPainter painter(&target);
    painter.drawImage(0, 0, layer);
}

} // namespace

void BitmapData::draw(DisplayObject& source, const QTransform& matrix, const ColorTransform& colorTransform,
                      const std::optional<QRectF>& clipRect, Smoothing)
{
    edit([&](QImage& image) {
        drawInto(image, colorTransform, clipRect, [&](QPainter& painter) {
            Renderer renderer;
            renderer.paint(painter, source, matrix);
        });
    });
}

void BitmapData::draw(const BitmapData& source, const QTransform& matrix,
                      const ColorTransform& colorTransform, const std::optional<QRectF>& clipRect,
                      Smoothing smoothing)
{
    // A bitmap drawn into itself reads its pixels as they were.
    const QImage pixels = &source == this ? source.image().copy() : source.image();
    // Returning before edit leaves the target untouched when the source has no pixels.
    if (pixels.isNull())
        return;
    edit([&](QImage& image) {
        drawInto(image, colorTransform, clipRect, [&](QPainter& painter) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothing == Smoothing::On);
            painter.setTransform(matrix);
            painter.drawImage(0, 0, pixels);
        });
    });
}

} // namespace platform
