/*
 * Adds child placement and pointer hit testing to the platform's container. The placement helpers
 * work on child indexes, which shift when a child leaves, so each accounts for that shift.
 * hasChild() tells a move from an insertion in placeBeside() and guards removeChildSafely(). The
 * hit test asks the platform about the shape first and draws the sprite into a bitmap only when an
 * exact answer is wanted.
 */
#include "ui/core/VlSprite.h"

#include "platform/core/Value.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

int bitmapSide(double length)
{
    // Rounds up so that a partly covered last pixel fits: 12.3 gives 13. A length of 0, or one
    // that is not finite, gives 1.
    return std::clamp(int(std::ceil(std::isfinite(length) ? length : 1)), 1, platform::BitmapData::kMaxSide);
}

} // namespace

VlSprite::VlSprite() = default;

VlSprite::~VlSprite() = default;

bool VlSprite::mouseHitTest(bool exactly)
{
    platform::Stage* const onStage = stage();
    if (!onStage)
        return false;
    const QPointF pointer = onStage->pointerPosition();
    const bool hit = hitTestPoint(pointer.x(), pointer.y(), platform::ShapeFlag::Shape);
    if (!exactly || !hit)
        return hit;
    // The pixel under the pointer, drawn alone into a transparent bitmap.
    const QRectF bounds = getBounds(this);
    platform::BitmapData bitmap(bitmapSide(bounds.width()), bitmapSide(bounds.height()),
                                platform::Transparency::Transparent, 0);
    // Bounds need not start at the origin, so the drawing is shifted to put their top-left at
    // pixel (0, 0). With bounds from -5, a pointer at local x 3 reads pixel 8.
    bitmap.draw(*this, QTransform::fromTranslate(-bounds.x(), -bounds.y()));
    const qint32 x = platform::Value::toInt32(mouseX() - bounds.x());
    const qint32 y = platform::Value::toInt32(mouseY() - bounds.y());
    return bitmap.getPixel32(x, y) != 0;
}

void VlSprite::addChildAbove(const std::shared_ptr<platform::DisplayObject>& child,
                             const platform::DisplayObject& targetChild)
{
    placeBeside(child, targetChild, 1);
}

void VlSprite::addChildBelow(const std::shared_ptr<platform::DisplayObject>& child,
                             const platform::DisplayObject& targetChild)
{
    placeBeside(child, targetChild, 0);
}

void VlSprite::placeBeside(const std::shared_ptr<platform::DisplayObject>& child,
                           const platform::DisplayObject& targetChild, int above)
{
    if (child.get() == &targetChild)
        return;
    const int target = getChildIndex(targetChild);
    if (!hasChild(child.get())) {
        addChildAt(child, target + above);
        return;
    }
    // A child below its target pulls the target down by one as it leaves. In A, B, C, moving A
    // above C turns index 2 into 1, plus 1 gives 2: B, C, A. Moving it below C gives 1: B, A, C.
    const int targetAfterLeaving = getChildIndex(*child) < target ? target - 1 : target;
    setChildIndex(*child, targetAfterLeaving + above);
}

void VlSprite::replaceChild(const std::shared_ptr<platform::DisplayObject>& newChild,
                            const platform::DisplayObject& oldChild)
{
    // Read before the removal, since the old child has no index afterwards.
    const int index = getChildIndex(oldChild);
    removeChildAt(index);
    addChildAt(newChild, index);
}

void VlSprite::removeAllChild()
{
    while (numChildren() > 0)
        removeChildAt(0);
}

std::shared_ptr<platform::DisplayObject>
VlSprite::removeChildSafely(const std::shared_ptr<platform::DisplayObject>& child)
{
    if (hasChild(child.get()))
        removeChild(*child);
    return child;
}

bool VlSprite::hasChild(const platform::DisplayObject* child) const
{
    // Direct children only; null is never a child.
    return child && child->parent() == this;
}

} // namespace ui
