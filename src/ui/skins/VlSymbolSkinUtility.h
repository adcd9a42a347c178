#pragma once

#include "ui/skins/TextStyle.h"

#include <QtGlobal>
#include <memory>
#include <optional>

namespace platform {
class Container;
class DisplayObject;
} // namespace platform

namespace ui {

// Reads the parts of authored skin symbols, counting children from the top: the topmost is 1.
// None for a missing symbol or a number it has no child for.
class VlSymbolSkinUtility
{
public:
    VlSymbolSkinUtility() = delete;

    static std::optional<TextStyle> getTextStyle(const platform::Container* asset, qint32 index);
    static std::shared_ptr<platform::DisplayObject> getDisplayObject(const platform::Container* asset,
                                                                     qint32 index);
};

} // namespace ui
