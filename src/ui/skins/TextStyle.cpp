/*
 * Puts a style onto a text field in two independent steps, format and placement.
 */
#include "ui/skins/TextStyle.h"

#include "platform/text/TextField.h"

#include <cmath>

namespace ui {

void TextStyle::applyStyle(platform::TextField& txt) const
{
    txt.setDefaultTextFormat(textFormat);
    txt.setTextFormat(textFormat);
}

void TextStyle::applyLayout(platform::TextField& txt) const
{
    if (!customLayout)
        return;
    // NaN marks a value as unset, which leaves 0 and negative positions usable.
    if (!std::isnan(x))
        txt.setX(x);
    if (!std::isnan(y))
        txt.setY(y);
    if (txt.autoSize() != platform::AutoSize::None)
        return;
    if (!std::isnan(width))
        txt.setWidth(width);
    if (!std::isnan(height))
        txt.setHeight(height);
}

} // namespace ui
