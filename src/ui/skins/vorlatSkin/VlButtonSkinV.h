#pragma once

#include "ui/skins/skinBaseClasses/VlButtonSkinBase.h"

#include <QString>

namespace ui {

// A button skin of a style entry: the parts "up", "over", "down" and "disabled", a missing one
// shown by the phase before it.
class VlButtonSkinV : public VlButtonSkinBase
{
public:
    explicit VlButtonSkinV(const QString& skinID);
};

} // namespace ui
