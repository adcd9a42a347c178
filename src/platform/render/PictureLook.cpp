/*
 * Takes a comparable copy of an object's look, its alpha multiplier included only beside an alpha
 * offset.
 */
#include "platform/render/PictureLook.h"

#include "platform/display/DisplayObject.h"
#include "platform/render/RenderRules.h"

namespace platform {

PictureLook PictureLook::of(const DisplayObject& object)
{
    return {pixelTransform(object), object.filters(), object.scrollRect()};
}

} // namespace platform
