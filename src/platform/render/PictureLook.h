#pragma once

#include "platform/display/BitmapFilter.h"
#include "platform/display/ColorTransform.h"

#include <QRectF>
#include <optional>
#include <vector>

namespace platform {

class DisplayObject;

// The object's own display properties that its kept picture is made with. The rest of them (its
// transform's translation, its alpha multiplier, its mask, whether it shows) are applied when the
// picture is drawn, so they change without the picture going stale.
struct PictureLook
{
    ColorTransform pixels;
    std::vector<BitmapFilter> filters;
    std::optional<QRectF> scrollRect;

    static PictureLook of(const DisplayObject& object);
    bool operator==(const PictureLook&) const = default;
};

} // namespace platform
