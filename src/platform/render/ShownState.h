#pragma once

#include "platform/display/ColorTransform.h"

#include <QRectF>
#include <QTransform>
#include <memory>
#include <optional>

namespace platform {

class DisplayObject;

// The object's own display properties as the stage image shows them, to tell a plain move from
// other changes.
struct ShownState
{
    QTransform toParent;
    std::optional<QRectF> scrollRect;
    ColorTransform color;
    bool visible = true;
    bool pictured = false;
    std::weak_ptr<const DisplayObject> mask;

    static ShownState of(const DisplayObject& object);
    // Equal in all but the scroll rectangle's place.
    bool looksLike(const ShownState& other) const;
};

} // namespace platform
