/*
 * Loads "Panel_bgSkin" as the background that the inherited size methods read and resize.
 */
#include "ui/skins/defaults/VlPanelSkinDefault.h"

#include "platform/display/Container.h"
#include "ui/skins/defaults/DefaultSymbols.h"

namespace ui {

VlPanelSkinDefault::VlPanelSkinDefault()
{
    _bgSkin = DefaultSymbols::create(QStringLiteral("Panel_bgSkin"));
}

} // namespace ui
