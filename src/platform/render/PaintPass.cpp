#include "platform/render/PaintPass.h"

#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"
#include "platform/display/FrameClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/StateButton.h"
#include "platform/render/ImageFilters.h"
#include "platform/render/PainterGuard.h"
#include "platform/render/RenderCache.h"
#include "platform/render/RenderRules.h"
#include "platform/render/TextFieldPainter.h"
#include "platform/text/TextField.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A kept picture holds all of its subtree, so that it serves wherever the subtree moves, unless that
// is more than this many times the target's area: then it is cut to the target like any other layer.
constexpr qint64 maxPictureTargets = 4;
// A picture is painted in bands of this many rows.
constexpr int bandRows = 128;
// A part drawn into a picture leaves no narrower rest to its edges.
constexpr int edgeRest = 8;

bool integral(double value)
{
    return std::abs(value - std::round(value)) < 1e-9;
}

// A kept picture serves again when only whole-pixel moves happened to it.
bool reusable(const NodeCache& entry, const QTransform& toDevice, const QRectF& extent)
{
    const QTransform& old = entry.layerMatrix;
    if (old.m11() != toDevice.m11() || old.m12() != toDevice.m12() || old.m21() != toDevice.m21() ||
        old.m22() != toDevice.m22() || !integral(toDevice.dx() - old.dx()) ||
        !integral(toDevice.dy() - old.dy()))
        return false;
    return entry.layerCut.isNull() || (entry.layerCut == extent && toDevice == old);
}

// How far outside the target content can still reach into it through the filters.
double filterReach(const std::vector<BitmapFilter>& filters)
{
    double reach = 0;
    for (const BitmapFilter& filter : filters) {
        const QMarginsF m = filterMargins(filter);
        reach += std::max({m.left(), m.top(), m.right(), m.bottom()});
    }
    return reach;
}

// What the layer of a lone text field is drawn from, when that is all that its pixels hang on: not while
// focused (selection and caret) nor under its own scroll rectangle.
std::optional<FilteredLayers::TextContent> textContent(const DisplayObject& object, const QTransform& toLayer)
{
    const auto* field = dynamic_cast<const TextField*>(&object);
    if (!field || field->scrollRect() || (field->stage() && field->stage()->focus() == field))
        return std::nullopt;
    return FilteredLayers::TextContent{
        .layout = field->sharedLayout(),
        .matrix = toLayer,
        .box = field->contentBounds(),
        .scroll = field->scrollOffset(),
        .background = field->background(),
        .backgroundColor = field->backgroundColor(),
        .border = field->border(),
        .borderColor = field->borderColor(),
    };
}

// A bitmap-cached object that reaches out of the target, but not far, may be sliding in or be about
// to: its picture is worth drawing ahead.
bool mayComeIn(const DisplayObject& object, const QRectF& bounds, const QRectF& extent)
{
    if (!object.cacheAsBitmap() || bounds.isEmpty() || extent.contains(bounds))
        return false;
    return bounds.intersects(
        extent.adjusted(-extent.width(), -extent.height(), extent.width(), extent.height()));
}

} // namespace

PaintPass::PaintPass(QPainter& painter, RenderCache& cache, const QRectF& visible, const QRectF& extent,
                     Tracking tracking, const QRegion& uncleared)
    : m_painter(painter), m_cache(cache), m_visible(visible), m_extent(extent), m_tracking(tracking),
      m_clip(uncleared), m_uncleared(uncleared)
{
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
}

void PaintPass::drawContent(DisplayObject& object, const QTransform& toDevice)
{
    m_toDevice = toDevice;
    object.accept(*this);
}

void PaintPass::drawObject(DisplayObject& object, const QTransform& toDevice)
{
    const QRectF bounds = drawnBounds(object, toDevice, m_cache);
    if (m_tracking == Tracking::Bounds) {
        m_cache.entry(object).lastBounds = bounds.toAlignedRect();
        if (mayComeIn(object, bounds, m_extent))
            m_cache.askAhead(object, toDevice);
    }
    if (bounds.isEmpty() || !bounds.intersects(m_visible))
        return;
    PainterGuard guard(m_painter);
    const ColorTransform& color = object.colorTransform();
    if (color.alphaOffset == 0)
        m_painter.setOpacity(m_painter.opacity() * std::clamp(color.alphaMultiplier, 0.0, 1.0));
    DisplayObject* mask = object.mask().get();
    QTransform maskMatrix;
    const QPainterPath* maskClip = nullptr;
    if (mask) {
        maskMatrix = maskToDevice(object, toDevice);
        maskClip = maskClipPath(*mask, m_cache);
        if (maskClip) {
            m_painter.setTransform(maskMatrix);
            m_painter.setClipPath(*maskClip, Qt::IntersectClip);
        }
    }
    if (!drawsThroughLayer(object, m_cache)) {
        drawClipped(object, toDevice);
        return;
    }
    ImageLayer layer = picture(object, toDevice);
    if (mask && !maskClip)
        applyMask(layer, *mask, maskMatrix);
    if (layer.image.isNull())
        return;
    m_painter.resetTransform();
    const QRect covered(layer.offset, layer.image.size());
    if (!mask && copiesOverUncleared(object, covered)) {
        // Laid over a cleared area a picture gives its own pixels: they are copied in its place instead.
        m_painter.setCompositionMode(QPainter::CompositionMode_Source);
        m_painter.drawImage(layer.offset, layer.image);
        m_uncleared -= covered;
        return;
    }
    clearRest();
    m_painter.drawImage(layer.offset, layer.image);
}

bool PaintPass::copiesOverUncleared(const DisplayObject& object, const QRect& covered) const
{
    // Nothing drawn yet where the picture lies inside the pass's clip.
    if (m_uncleared.isEmpty() || m_painter.opacity() != 1 || !((m_clip & covered) - m_uncleared).isEmpty())
        return false;
    // Only the pass's own clip may hold: no ancestor's scroll rectangle or mask.
    for (const DisplayObject* up = object.parent(); up; up = up->parent()) {
        if (up->scrollRect() || up->mask())
            return false;
    }
    return true;
}

void PaintPass::clearRest()
{
    if (m_uncleared.isEmpty())
        return;
    PainterGuard guard(m_painter);
    m_painter.resetTransform();
    m_painter.setOpacity(1);
    m_painter.setClipRegion(m_uncleared);
    m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    m_painter.fillRect(m_uncleared.boundingRect(), Qt::transparent);
    m_uncleared = QRegion();
}

void PaintPass::drawClipped(DisplayObject& object, const QTransform& toDevice)
{
    if (const auto& scroll = object.scrollRect()) {
        m_painter.setTransform(toDevice);
        m_painter.setClipRect(*scroll, Qt::IntersectClip);
    }
    drawContent(object, toDevice);
}

ImageLayer PaintPass::picture(DisplayObject& object, const QTransform& exactToDevice)
{
    QRectF cutTo;
    if (!cachesPicture(object))
        return renderLayer(object, exactToDevice, layerArea(object, exactToDevice, false, cutTo));
    NodeCache& entry = *placePicture(object, placedMatrix(object, exactToDevice), Making::Any);
    const QRect shown =
        m_visible.toAlignedRect().translated(-entry.layer->offset) & entry.layer->image.rect();
    drawMissing(object, entry, QRegion(shown) - entry.layerDrawn);
    return *entry.layer;
}

qint64 PaintPass::drawAhead(DisplayObject& object, const QTransform& exactToDevice, qint64 pixels)
{
    // It may have changed since it was asked for.
    if (!object.cacheAsBitmap() || drawnBounds(object, exactToDevice, m_cache).isEmpty())
        return 0;
    NodeCache* entry = placePicture(object, placedMatrix(object, exactToDevice), Making::DrawnAsShown);
    if (!entry)
        return 0;
    const QRegion missing = QRegion(entry->layer->image.rect()) - entry->layerDrawn;
    if (missing.isEmpty())
        return 0;
    // From the top left of what is missing, square or lower, within one band of rows (painted at one
    // go): what a part costs grows with the objects it meets, which a compact part meets fewest of. A
    // narrow rest (the edge of a page that never showed) is taken as tall as the band allows.
    QRect part = *missing.begin();
    const int bandLeft = (part.top() / bandRows + 1) * bandRows - part.top();
    const int rows = std::min(part.height(), bandLeft);
    const int width = std::min(part.width(), std::max(1, int(std::sqrt(double(pixels)))));
    part.setHeight(int(std::clamp<qint64>(pixels / width, 1, rows)));
    part.setWidth(int(std::clamp<qint64>(pixels / part.height(), 1, part.width())));
    drawMissing(object, *entry, QRegion(part));
    return qint64(part.width()) * part.height();
}

NodeCache* PaintPass::placePicture(DisplayObject& object, const QTransform& toDevice, Making making)
{
    // Entries are nodes of a hash map: the reference holds while the subtree adds its own.
    NodeCache& entry = m_cache.entry(object);
    if (entry.layer && reusable(entry, toDevice, m_extent)) {
        entry.layer->offset += QPoint(int(std::lround(toDevice.dx() - entry.layerMatrix.dx())),
                                      int(std::lround(toDevice.dy() - entry.layerMatrix.dy())));
        entry.layerMatrix = toDevice;
        return &entry;
    }
    QRectF cutTo;
    const QRect area = layerArea(object, toDevice, true, cutTo);
    const PictureLook look = PictureLook::of(object);
    // A whole picture with no work on its pixels is drawn only as far as frames show it: a page
    // sliding in pays for each part as it comes into view, not for all of it in its first frame.
    if (cutTo.isNull() && look.filters.empty() && look.pixels.isIdentity() && !area.isEmpty()) {
        m_cache.makePicture(entry, area);
        entry.layerDrawn = QRegion();
    } else if (making == Making::DrawnAsShown) {
        return nullptr;
    } else {
        m_cache.keepPicture(entry, renderLayer(object, toDevice, area));
        entry.layerDrawn = QRegion(entry.layer->image.rect());
    }
    entry.layerMatrix = toDevice;
    entry.layerCut = cutTo;
    entry.layerLook = look;
    return &entry;
}

void PaintPass::drawMissing(DisplayObject& object, NodeCache& entry, const QRegion& missing)
{
    if (missing.isEmpty())
        return;
    // A part that ends a few pixels short of an edge (a page's shadow beyond the stage) takes them
    // along: drawn later alone, they would cost a walk of the subtree in every band of rows.
    QRect part = missing.boundingRect();
    const QRect whole = entry.layer->image.rect();
    if (part.left() - whole.left() < edgeRest)
        part.setLeft(whole.left());
    if (part.top() - whole.top() < edgeRest)
        part.setTop(whole.top());
    if (whole.right() - part.right() < edgeRest)
        part.setRight(whole.right());
    if (whole.bottom() - part.bottom() < edgeRest)
        part.setBottom(whole.bottom());
    paintLayer(*entry.layer, object, entry.layerMatrix, part);
    entry.layerDrawn += part;
}

QRect PaintPass::layerArea(DisplayObject& object, const QTransform& toDevice, bool kept, QRectF& cutTo)
{
    QRectF area = contentBounds(object, toDevice, m_cache);
    if (const auto& scroll = object.scrollRect())
        area &= toDevice.mapRect(*scroll).adjusted(-1, -1, 1, 1);
    QRect rect = area.toAlignedRect();
    const qint64 targetArea = qint64(m_extent.width()) * qint64(m_extent.height());
    if (kept && qint64(rect.width()) * rect.height() <= maxPictureTargets * targetArea)
        return rect;
    const double reach = filterReach(object.filters());
    const QRect limit = m_extent.adjusted(-reach, -reach, reach, reach).toAlignedRect();
    if (!limit.contains(rect)) {
        rect &= limit;
        cutTo = m_extent;
    }
    return rect;
}

ImageLayer PaintPass::renderLayer(DisplayObject& object, const QTransform& toDevice, const QRect& rect)
{
    if (rect.isEmpty())
        return {};
    const QRect whole(QPoint(), rect.size());
    return m_cache.filteredLayers().draw(
        rect, pixelTransform(object), object.filters(),
        [&](QPainter& painter) { paintLayer(painter, rect, object, toDevice, whole); },
        textContent(object, toDevice * QTransform::fromTranslate(-rect.x(), -rect.y())));
}

void PaintPass::paintLayer(ImageLayer& layer, DisplayObject& object, const QTransform& toDevice,
                           const QRect& part)
{
    // In bands of rows, each through a device of its own rows alone: the raster engine draws a shape
    // over all of its device that it covers, whatever the clip, so a part of a tall shape then costs a
    // part of it. The bands lie where they lie whichever part is drawn, since a shape that crosses a
    // device's edge is drawn otherwise than one within it: a pixel always comes out the same.
    QImage& image = layer.image;
    const qsizetype stride = image.bytesPerLine();
    for (int top = part.top() / bandRows * bandRows; top <= part.bottom(); top += bandRows) {
        const int height = std::min(bandRows, image.height() - top);
        const QRect rowsPart = part & QRect(0, top, image.width(), height);
        QImage rows(image.bits() + qsizetype(top) * stride, image.width(), height, stride, image.format());
        QPainter painter(&rows);
        // The picture's memory holds anything until drawn; drawn again from clear where the part meets
        // what is drawn already.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rowsPart.translated(0, -top), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        paintLayer(painter, QRect(layer.offset, image.size()), object, toDevice, rowsPart, top);
    }
}

void PaintPass::paintLayer(QPainter& painter, const QRect& area, DisplayObject& object,
                           const QTransform& toDevice, const QRect& part, int firstRow)
{
    // As on the stage image: under a region clip the raster engine fills spans on this thread instead
    // of waking its pool for every shape, which costs more than the fill. The clip also keeps a layer
    // drawn on a larger picture to its own pixels.
    const QRect shown = part.translated(0, -firstRow);
    painter.setClipRegion(QRegion(shown));
    // The whole picture bounds the layers made inside it, whichever rows the painter holds.
    PaintPass pass(painter, m_cache, QRectF(shown), QRectF(0, -firstRow, area.width(), area.height()),
                   Tracking::None);
    pass.drawClipped(object, toDevice * QTransform::fromTranslate(-area.x(), -area.y() - firstRow));
}

// A mask that is more than a plain shape: drawn offscreen, its alpha cuts the layer.
void PaintPass::applyMask(ImageLayer& layer, DisplayObject& mask, const QTransform& maskMatrix)
{
    if (layer.image.isNull())
        return;
    QImage coverage = transparentImage(layer.image.size());
    {
        QPainter painter(&coverage);
        const QRectF whole(coverage.rect());
        PaintPass pass(painter, m_cache, whole, whole, Tracking::None);
        pass.drawContent(mask, maskMatrix * QTransform::fromTranslate(-layer.offset.x(), -layer.offset.y()));
    }
    QPainter painter(&layer.image);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, coverage);
}

void PaintPass::drawGraphics(const Graphics& graphics, const DisplayObject& owner)
{
    if (graphics.empty())
        return;
    GraphicsCache& drawing = m_cache.entry(owner).graphics;
    drawing.update(graphics);
    clearRest();
    m_painter.setTransform(m_toDevice);
    drawing.paint(m_painter);
}

void PaintPass::visit(Shape& shape)
{
    drawGraphics(shape.graphics(), shape);
}

void PaintPass::visit(Container& container)
{
    const QTransform toDevice = m_toDevice;
    if (const Graphics* graphics = container.graphicsIfAny())
        drawGraphics(*graphics, container);
    for (const auto& child : container.children())
        drawObject(*child, child->matrixToParent() * toDevice);
}

void PaintPass::visit(Bitmap& bitmap)
{
    const auto& data = bitmap.bitmapData();
    if (!data || data->image().isNull())
        return;
    clearRest();
    PainterGuard guard(m_painter);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, bitmap.smoothing() == Smoothing::On);
    m_painter.setTransform(m_toDevice);
    m_painter.drawImage(QPointF(0, 0), data->image());
}

void PaintPass::visit(TextField& field)
{
    clearRest();
    PainterGuard guard(m_painter);
    m_painter.setTransform(m_toDevice);
    paintTextField(m_painter, field);
}

void PaintPass::visit(FrameClip& clip)
{
    visit(static_cast<Container&>(clip));
}

void PaintPass::visit(StateButton& button)
{
    if (DisplayObject* state = button.currentStateObject())
        drawObject(*state, state->matrixToParent() * m_toDevice);
}

void PaintPass::visit(Stage& stage)
{
    visit(static_cast<Container&>(stage));
}

} // namespace platform
