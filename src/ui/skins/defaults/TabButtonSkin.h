#pragma once

#include "ui/skins/skinBaseClasses/VlCheckButtonSkinBase.h"

namespace ui {

// The skin of one tab of the built-in tab-bar skin: the tab backgrounds, a selected tab drawn as
// pressed, the label-button styles and no paddings.
class TabButtonSkin : public VlCheckButtonSkinBase
{
public:
    TabButtonSkin();
};

} // namespace ui
