#pragma once

#include "ui/skins/skinBaseClasses/VlScrollPanelSkinBase.h"

namespace ui {

// The built-in scroll-panel skin: the panel's card and the two default scroll bars.
class VlScrollPanelSkinDefault : public VlScrollPanelSkinBase
{
public:
    VlScrollPanelSkinDefault();
};

} // namespace ui
