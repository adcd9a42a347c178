/*
 * Records how an object is displayed and compares two records, so that ScrollCopy::find() can tell
 * a scroll from a change of look.
 */
#include "platform/render/ShownState.h"

#include "platform/display/DisplayObject.h"
#include "platform/render/RenderRules.h"

namespace platform {

ShownState ShownState::of(const DisplayObject& object)
{
    return {object.matrixToParent(), object.scrollRect(), object.colorTransform(), object.visible(),
            cachesPicture(object), object.mask()};
}

bool ShownState::looksLike(const ShownState& other) const
{
    // Comparing owners needs no lock: two empty masks match, and a destroyed mask differs from its
    // successor.
    return color == other.color && visible == other.visible && pictured == other.pictured &&
           scrollRect.has_value() == other.scrollRect.has_value() &&
           (!scrollRect || scrollRect->size() == other.scrollRect->size()) &&
           !mask.owner_before(other.mask) && !other.mask.owner_before(mask);
}

} // namespace platform
