#pragma once

#include "ui/skins/skinBaseClasses/VlSliderSkinBase.h"

namespace ui {

// The built-in vertical slider, whose thumb is always 2 high; its size unset.
class VlVSliderSkinDefault : public VlSliderSkinBase
{
public:
    VlVSliderSkinDefault();
};

} // namespace ui
