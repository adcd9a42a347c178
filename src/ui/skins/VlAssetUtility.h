#pragma once

#include "ui/skins/TextStyle.h"

#include <QtGlobal>
#include <optional>

namespace platform {
class Container;
class TextField;
} // namespace platform

namespace ui {

// Reads text styles out of authored symbols, counting children from the bottom (0).
class VlAssetUtility
{
public:
    VlAssetUtility() = delete;

    // The style of the text field at the index; none when there is no child there or it is no
    // text field.
    static std::optional<TextStyle> getTextStyle(const platform::Container& asset, qint32 index);
    // The format of the field's whole text (what differs within it unset), its position and size.
    static std::optional<TextStyle> getStyleFromText(const platform::TextField* text);
};

} // namespace ui
