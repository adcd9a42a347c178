#pragma once

#include "ui/skins/skinBaseClasses/VlScrollBarSkinBase.h"

namespace ui {

// The built-in vertical scroll bar; as wide as its track, its height unset.
class VlVScrollBarSkinDefault : public VlScrollBarSkinBase
{
public:
    VlVScrollBarSkinDefault();
};

} // namespace ui
