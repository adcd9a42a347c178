/*
 * Loads the "Button" phase symbols into the inherited backgrounds, which also give the size.
 */
#include "ui/skins/defaults/VlButtonSkinDefault.h"

#include "ui/skins/defaults/DefaultSymbols.h"

namespace ui {

VlButtonSkinDefault::VlButtonSkinDefault()
{
    std::tie(_upBg, _overBg, _downBg, _disabledBg) = DefaultSymbols::phases(QStringLiteral("Button"));
}

} // namespace ui
