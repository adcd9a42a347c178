#pragma once

#include "ui/skins/skinBaseClasses/VlListSkinBase.h"

namespace ui {

// The built-in list skin: the panel's card.
class VlListSkinDefault : public VlListSkinBase
{
public:
    VlListSkinDefault();
};

} // namespace ui
