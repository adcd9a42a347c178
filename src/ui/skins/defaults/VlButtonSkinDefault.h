#pragma once

#include "ui/skins/skinBaseClasses/VlButtonSkinBase.h"

namespace ui {

// The built-in button skin: a background per phase.
class VlButtonSkinDefault : public VlButtonSkinBase
{
public:
    VlButtonSkinDefault();
};

} // namespace ui
