#pragma once

#include "ui/skins/skinBaseClasses/VlCheckButtonSkinBase.h"

namespace ui {

// The built-in check-button skin: a box icon per phase and state, 5 below the top, and label
// styles that sit where their authored fields sit; the skin lays itself out.
class VlCheckButtonSkinDefault : public VlCheckButtonSkinBase
{
public:
    VlCheckButtonSkinDefault();

    bool customLayout() const override { return true; }
};

} // namespace ui
