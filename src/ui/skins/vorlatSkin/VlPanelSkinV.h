#pragma once

#include "ui/skins/skinBaseClasses/VlPanelSkinBase.h"

#include <QString>

namespace ui {

// A panel skin of a style entry: the part "bgSkin", or an empty shape where the entry has none, so
// that a themed panel always has a background.
class VlPanelSkinV : public VlPanelSkinBase
{
public:
    explicit VlPanelSkinV(const QString& skinID);
};

} // namespace ui
