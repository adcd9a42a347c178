#pragma once

#include "ui/skins/skinBaseClasses/VlScrollBarSkinBase.h"

namespace ui {

// The built-in horizontal scroll bar; as high as its track, its width unset.
class VlHScrollBarSkinDefault : public VlScrollBarSkinBase
{
public:
    VlHScrollBarSkinDefault();
};

} // namespace ui
