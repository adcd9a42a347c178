/*
 * Turns a text field placed in a symbol into a style, so a sample text can carry format and
 * position.
 */
#include "ui/skins/VlAssetUtility.h"

#include "platform/display/Container.h"
#include "platform/text/TextField.h"

namespace ui {

std::optional<TextStyle> VlAssetUtility::getTextStyle(const platform::Container& asset, qint32 index)
{
    if (index < 0 || asset.numChildren() <= index)
        return std::nullopt;
    // A child of another kind casts to null, which getStyleFromText answers with no style.
    return getStyleFromText(dynamic_cast<const platform::TextField*>(asset.getChildAt(index).get()));
}

std::optional<TextStyle> VlAssetUtility::getStyleFromText(const platform::TextField* text)
{
    if (!text)
        return std::nullopt;
    // customLayout stays false, so applyLayout ignores the copied position and size until a caller
    // turns it on.
    TextStyle style(text->getTextFormat());
    style.x = text->x();
    style.y = text->y();
    style.width = text->width();
    style.height = text->height();
    return style;
}

} // namespace ui
