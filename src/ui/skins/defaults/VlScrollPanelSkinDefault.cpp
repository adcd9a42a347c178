/*
 * Combines the panel background with a new skin for each scroll bar; the inherited size methods
 * resize only the background, so the bars keep their own sizes.
 */
#include "ui/skins/defaults/VlScrollPanelSkinDefault.h"

#include "platform/display/Container.h"
#include "ui/skins/defaults/DefaultSymbols.h"
#include "ui/skins/defaults/VlHScrollBarSkinDefault.h"
#include "ui/skins/defaults/VlVScrollBarSkinDefault.h"

namespace ui {

VlScrollPanelSkinDefault::VlScrollPanelSkinDefault()
{
    _bgSkin = DefaultSymbols::create(QStringLiteral("Panel_bgSkin"));
    _hScrollBarSkin = std::make_shared<VlHScrollBarSkinDefault>();
    _vScrollBarSkin = std::make_shared<VlVScrollBarSkinDefault>();
}

} // namespace ui
