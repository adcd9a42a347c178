#include "platform/render/Renderer.h"

#include "platform/display/Stage.h"
#include "platform/render/PaintPass.h"
#include "platform/render/PainterGuard.h"
#include "platform/render/RenderRules.h"
#include "platform/render/ScrollCopy.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Past this many pieces one rectangle clips faster than the region.
constexpr int maxClipRects = 16;
// A frame draws ahead this share of the stage's area less twice the area it repainted: a small part
// of a full redraw, and nothing in a frame that repaints half the stage or more. It draws it in this
// many parts and stops after the part in which the frame's filters had run this often (a title's
// first glow costs more than drawing a whole row of plain cells).
constexpr qint64 aheadShare = 20;
constexpr qint64 aheadParts = 4;
constexpr quint64 aheadFilterRuns = 3;

// A kept picture outlives a change of the object's place or alpha (the pass checks the place), not one
// of its own drawing, its children or the look it was made with.
bool pictureHolds(const DisplayObject& object, const NodeCache& entry)
{
    if (object.descendantsDirty() ||
        (object.dirtyFlags() & (DirtyFlags(DirtyFlag::Content) | DirtyFlag::Children)))
        return false;
    if (!cachesPicture(object))
        return false;
    return !(object.dirtyFlags() & DirtyFlag::Appearance) || entry.layerLook == PictureLook::of(object);
}

} // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

// What a frame repaints, and the copy that spares part of it.
struct Renderer::DirtyArea
{
    QRegion area;
    std::optional<ScrollCopy> copy;
    // Where the copied object was and is, and the changes beneath it.
    QRegion moved;
    QRegion beneath;
};

QRegion Renderer::render(Stage& stage)
{
    const QSize size(int(std::ceil(stage.stageWidth())), int(std::ceil(stage.stageHeight())));
    DirtyArea dirty;
    if (m_image.size() != size) {
        m_image = size.isEmpty() ? QImage() : QImage(size, QImage::Format_ARGB32_Premultiplied);
        dirty.area = QRegion(m_image.rect());
    } else if (!stage.subtreeDirty()) {
        return {};
    } else if (stage.renderDirty()) {
        // The stage's own drawing, size or child list: everything.
        dirty.area = QRegion(m_image.rect());
    }
    m_cache.beginWalk();
    // Also when all is repainted anyway: the walk drops the kept pictures that went stale.
    const bool whole = !dirty.area.isEmpty();
    const quint64 filterRuns = m_cache.filteredLayers().runs();
    const QRectF extent(m_image.rect());
    for (const auto& child : stage.children()) {
        if (child->subtreeDirty())
            collect(*child, QTransform(), whole, false, extent, dirty, dirty.area);
    }
    QRegion changed;
    if (dirty.copy) {
        const auto rest = dirty.copy->repaintArea(stage, dirty.moved, dirty.area | dirty.beneath, m_cache);
        if (rest) {
            dirty.copy->apply(m_image, m_cache);
            dirty.area = *rest;
            changed = dirty.moved & dirty.copy->target();
        } else {
            dirty.area |= dirty.moved | dirty.beneath;
        }
    }
    // Before painting, so that a picture made now can take the memory of one that left.
    m_cache.sweep(stage);
    dirty.area &= m_image.rect();
    if (!dirty.area.isEmpty())
        repaint(stage, dirty.area);
    drawAhead(stage, dirty.area, filterRuns);
    stage.clearDirtyTree();
    return changed | dirty.area;
}

// One pass for each band of rows the area covers, so that a pass skips what lies outside it while
// pieces side by side (which meet the same objects) share one.
void Renderer::repaint(Stage& stage, const QRegion& area)
{
    QPainter painter(&m_image);
    const auto paintBand = [&](const QRegion& band) {
        const QRect bounds = band.boundingRect();
        PainterGuard guard(painter);
        const QRegion clip = band.rectCount() > maxClipRects ? QRegion(bounds) : band;
        if (band.rectCount() > maxClipRects)
            painter.setClipRect(bounds);
        else
            painter.setClipRegion(band);
        // Cleared as the first drawing comes, so that a picture drawn first is copied in its place.
        PaintPass pass(painter, m_cache, QRectF(bounds), QRectF(m_image.rect()), PaintPass::Tracking::Bounds,
                       clip);
        pass.drawContent(stage, QTransform());
        pass.clearRest();
    };
    // The pieces come sorted by their tops.
    QRegion band;
    int bandBottom = 0;
    for (const QRect& piece : area) {
        if (!band.isEmpty() && piece.top() > bandBottom + 1) {
            paintBand(band);
            band = QRegion();
        }
        bandBottom = band.isEmpty() ? piece.bottom() : std::max(bandBottom, piece.bottom());
        band += piece;
    }
    if (!band.isEmpty())
        paintBand(band);
}

void Renderer::drawAhead(Stage& stage, const QRegion& repainted, quint64 filterRunsBefore)
{
    auto& asked = m_cache.ahead();
    std::erase_if(asked, [&](const RenderCache::Ahead& a) {
        const auto object = a.object.lock();
        return !object || object->stage() != &stage;
    });
    const qint64 stageArea = qint64(m_image.width()) * m_image.height();
    qint64 pixels = stageArea;
    for (const QRect& piece : repainted)
        pixels -= 2 * qint64(piece.width()) * piece.height();
    pixels /= aheadShare;
    if (asked.empty() || pixels <= 0)
        return;
    const qint64 part = std::max<qint64>(1, pixels / aheadParts);
    const FilteredLayers& filtered = m_cache.filteredLayers();
    QPainter painter(&m_image);
    PaintPass pass(painter, m_cache, QRectF(), QRectF(m_image.rect()), PaintPass::Tracking::None);
    for (auto next = asked.begin();
         next != asked.end() && pixels > 0 && filtered.runs() - filterRunsBefore < aheadFilterRuns;) {
        const qint64 drawn = pass.drawAhead(*next->object.lock(), next->toDevice, std::min(pixels, part));
        // Done, or not a picture drawn as frames show it.
        if (drawn == 0) {
            next = asked.erase(next);
            continue;
        }
        // Each part walks the subtree: however few pixels it drew, it counts as a whole one.
        pixels -= std::max(drawn, part);
    }
}

// The dirty area: for the topmost changed object of each branch, where it was and where it is now. A
// filtered or layered subtree counts as one object, since a change anywhere in it spreads over it.
// Every kept picture on a changed branch that the change makes stale is dropped on the way, drawn or
// not. The first object that only moved under clips that stayed is copied instead, when it can be:
// its area and that of the changes beneath it are kept apart.
//
// clip: what the scroll rectangles of the ancestors let show, in device pixels. Below an ancestor
// that did not change it is the clip of the last paint too, so it bounds both places of an object.
// inLayer: an ancestor is drawn through a layer, which any change beneath it repaints whole.
void Renderer::collect(DisplayObject& object, const QTransform& parentToDevice, bool covered, bool inLayer,
                       const QRectF& clip, DirtyArea& dirty, QRegion& area)
{
    const QTransform toDevice = object.matrixToParent() * parentToDevice;
    NodeCache* entry = m_cache.find(object);
    if (entry && entry->layer && !pictureHolds(object, *entry))
        m_cache.dropPicture(*entry);
    const QRect shown = clip.toAlignedRect();
    QRegion* below = &area;
    if (!covered && (object.renderDirty() || drawsThroughLayer(object, m_cache))) {
        QRegion own;
        if (entry)
            own += entry->lastBounds & shown;
        own += drawnBounds(object, toDevice, m_cache).toAlignedRect() & shown;
        std::optional<ScrollCopy> copy;
        if (!dirty.copy && object.renderDirty())
            copy = ScrollCopy::find(object, parentToDevice, m_cache, m_image.rect());
        // A small object moving leaves the one copy of the frame to a larger one.
        if (copy && copy->fills(own)) {
            dirty.copy = std::move(copy);
            dirty.moved = own;
            below = &dirty.beneath;
        } else {
            area += own;
            covered = true;
        }
    }
    // What a later frame needs to copy the object when it only moved; never an object drawn through a
    // layer nor one in it, and a new page's objects keep no entry for it.
    const bool layered = inLayer || drawsThroughLayer(object, m_cache);
    if (object.renderDirty() && !layered)
        m_cache.entry(object).shown = ShownState::of(object);
    // Nothing beneath a hidden object or a mask shows.
    if (!object.visible() || object.isMask())
        covered = true;
    if (!object.descendantsDirty())
        return;
    QRectF inner = clip;
    if (const auto scroll = scrollBounds(object, toDevice))
        inner &= *scroll;
    for (const auto& attached : object.attachedObjects()) {
        if (attached->subtreeDirty())
            collect(*attached, toDevice, covered, layered, inner, dirty, *below);
    }
}

void Renderer::paint(QPainter& painter, DisplayObject& root, const QTransform& matrix)
{
    m_cache.beginWalk();
    PainterGuard guard(painter);
    const QRectF extent(0, 0, painter.device()->width(), painter.device()->height());
    const QRectF visible =
        painter.hasClipping() ? painter.transform().mapRect(painter.clipBoundingRect()) & extent : extent;
    PaintPass pass(painter, m_cache, visible, extent, PaintPass::Tracking::None);
    pass.drawContent(root, matrix);
}

} // namespace platform
