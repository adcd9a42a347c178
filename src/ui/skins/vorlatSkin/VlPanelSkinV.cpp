/*
 * Takes the background from the entry and falls back to a shape, so _bgSkin is set after
 * construction.
 */
#include "ui/skins/vorlatSkin/VlPanelSkinV.h"

#include "platform/display/Shape.h"
#include "ui/skins/vorlatSkin/SkinEntry.h"

namespace ui {

VlPanelSkinV::VlPanelSkinV(const QString& skinID)
{
    _bgSkin = SkinEntry(skinID).part(QStringLiteral("bgSkin"));
    if (!_bgSkin)
        _bgSkin = platform::make<platform::Shape>();
}

} // namespace ui
