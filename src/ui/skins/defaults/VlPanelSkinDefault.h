#pragma once

#include "ui/skins/skinBaseClasses/VlPanelSkinBase.h"

namespace ui {

// The built-in panel skin: a white card.
class VlPanelSkinDefault : public VlPanelSkinBase
{
public:
    VlPanelSkinDefault();
};

} // namespace ui
