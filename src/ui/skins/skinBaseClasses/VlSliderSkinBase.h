#pragma once

#include "ui/skins/IVlSliderSkin.h"
#include "ui/skins/skinBaseClasses/VlTrackSkinBase.h"

namespace ui {

// A track skin for a slider.
class VlSliderSkinBase : public VlTrackSkinBase, public virtual IVlSliderSkin
{
};

} // namespace ui
