#pragma once

#include "ui/skins/skinBaseClasses/VlLabelButtonSkinBase.h"

namespace ui {

// The built-in label-button skin: the button's backgrounds, a label style per phase, paddings 5, 5, 2 and 2;
// the label is placed by the paddings.
class VlLabelButtonSkinDefault : public VlLabelButtonSkinBase
{
public:
    VlLabelButtonSkinDefault();
};

} // namespace ui
