#pragma once

#include "ui/skins/skinBaseClasses/VlButtonSkinBase.h"

#include <QString>

namespace ui {

// The arrow button that moves a default scroll bar forward: the "ArrowDown" symbols of the
// direction ("HScroll" or "VScroll").
class IncreaseButtonSkin : public VlButtonSkinBase
{
public:
    explicit IncreaseButtonSkin(const QString& direction);
};

} // namespace ui
