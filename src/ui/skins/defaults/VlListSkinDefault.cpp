/*
 * Uses the "Panel_bgSkin" symbol as the single background, which also gives the list's size.
 */
#include "ui/skins/defaults/VlListSkinDefault.h"

#include "platform/display/Container.h"
#include "ui/skins/defaults/DefaultSymbols.h"

namespace ui {

VlListSkinDefault::VlListSkinDefault()
{
    _bgSkin = DefaultSymbols::create(QStringLiteral("Panel_bgSkin"));
}

} // namespace ui
