#pragma once

#include "ui/skins/skinBaseClasses/VlSliderSkinBase.h"

namespace ui {

// The built-in horizontal slider, whose thumb is always 2 wide; its size unset.
class VlHSliderSkinDefault : public VlSliderSkinBase
{
public:
    VlHSliderSkinDefault();
};

} // namespace ui
