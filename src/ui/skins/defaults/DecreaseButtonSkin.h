#pragma once

#include "ui/skins/skinBaseClasses/VlButtonSkinBase.h"

#include <QString>

namespace ui {

// The arrow button that moves a default scroll bar back: the "ArrowUp" symbols of the direction
// ("HScroll" or "VScroll").
class DecreaseButtonSkin : public VlButtonSkinBase
{
public:
    explicit DecreaseButtonSkin(const QString& direction);
};

} // namespace ui
