#include "platform/render/Renderer.h"

#include "platform/display/Stage.h"
#include "platform/render/PaintPass.h"
#include "platform/render/PainterGuard.h"
#include "platform/render/RenderRules.h"

#include <QPainter>
#include <cmath>

namespace platform {

namespace {

// Past this many pieces one rectangle clips faster than the region.
constexpr int maxClipRects = 16;

} // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

QRegion Renderer::render(Stage& stage)
{
    const QSize size(int(std::ceil(stage.stageWidth())), int(std::ceil(stage.stageHeight())));
    QRegion area;
    if (m_image.size() != size) {
        m_image = size.isEmpty() ? QImage() : QImage(size, QImage::Format_ARGB32_Premultiplied);
        area = QRegion(m_image.rect());
    } else if (!stage.subtreeDirty()) {
        return {};
    } else if (stage.renderDirty()) {
        // The stage's own drawing, size or child list: everything.
        area = QRegion(m_image.rect());
    }
    // Also when all is repainted anyway: the walk drops the kept pictures that went stale.
    const bool whole = !area.isEmpty();
    const QRectF extent(m_image.rect());
    for (const auto& child : stage.children()) {
        if (child->subtreeDirty())
            collect(*child, child->matrixToParent(), whole, extent, area);
    }
    area &= m_image.rect();
    if (!area.isEmpty()) {
        const QRegion clip = area.rectCount() > maxClipRects ? QRegion(area.boundingRect()) : area;
        QPainter painter(&m_image);
        painter.setClipRegion(clip);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(clip.boundingRect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        PaintPass pass(painter, m_cache, QRectF(clip.boundingRect()), QRectF(m_image.rect()),
                       PaintPass::Tracking::Bounds);
        pass.drawContent(stage, QTransform());
    }
    stage.clearDirtyTree();
    m_cache.sweep();
    return area;
}

// The dirty area: for the topmost changed object of each branch, where it was and where it is now. A
// filtered or layered subtree counts as one object, since a change anywhere in it spreads over it.
// Every kept picture on a changed branch is dropped on the way, drawn or not.
//
// clip: what the scroll rectangles of the ancestors let show, in device pixels. Below an ancestor
// that did not change it is the clip of the last paint too, so it bounds both places of an object.
void Renderer::collect(DisplayObject& object, const QTransform& toDevice, bool covered, const QRectF& clip,
                       QRegion& area)
{
    NodeCache* entry = m_cache.find(object);
    if (entry && ((object.dirtyFlags() & ~DirtyFlags(DirtyFlag::Transform)) || object.descendantsDirty()))
        entry->layer.reset();
    const QRect shown = clip.toAlignedRect();
    if (!covered && (object.renderDirty() || drawsThroughLayer(object, m_cache))) {
        if (entry)
            area += entry->lastBounds & shown;
        area += drawnBounds(object, toDevice, m_cache).toAlignedRect() & shown;
        covered = true;
    }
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
            collect(*attached, attached->matrixToParent() * toDevice, covered, inner, area);
    }
}

void Renderer::paint(QPainter& painter, DisplayObject& root, const QTransform& matrix)
{
    PainterGuard guard(painter);
    const QRectF extent(0, 0, painter.device()->width(), painter.device()->height());
    const QRectF visible =
        painter.hasClipping() ? painter.transform().mapRect(painter.clipBoundingRect()) & extent : extent;
    PaintPass pass(painter, m_cache, visible, extent, PaintPass::Tracking::None);
    pass.drawContent(root, matrix);
}

} // namespace platform
