/*
 * Unpacks the entry's four backgrounds, in phase order, into the base's fields.
 */
#include "ui/skins/vorlatSkin/VlButtonSkinV.h"

#include "ui/skins/vorlatSkin/SkinEntry.h"

namespace ui {

VlButtonSkinV::VlButtonSkinV(const QString& skinID)
{
    std::tie(_upBg, _overBg, _downBg, _disabledBg) = SkinEntry(skinID).backgrounds();
}

} // namespace ui
