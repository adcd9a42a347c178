/*
 * Reads the entry twice: through the label base, then for the hint.
 */
#include "ui/skins/vorlatSkin/VlTextInputSkinV.h"

#include "ui/skins/vorlatSkin/SkinEntry.h"

namespace ui {

VlTextInputSkinV::VlTextInputSkinV(const QString& skinID)
    : VlLabelSkinV(skinID), _hintStyle(SkinEntry(skinID).text(QStringLiteral("hintTxt")))
{
}

} // namespace ui
