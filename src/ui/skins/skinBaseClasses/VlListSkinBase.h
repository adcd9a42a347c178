#pragma once

#include "ui/skins/IVlListSkin.h"
#include "ui/skins/skinBaseClasses/VlPanelSkinBase.h"

namespace ui {

// A list skin: one background, sized as a panel's.
class VlListSkinBase : public VlPanelSkinBase, public virtual IVlListSkin
{
};

} // namespace ui
