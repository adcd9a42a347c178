#pragma once

#include "ui/skins/skinBaseClasses/VlButtonSkinBase.h"

#include <QString>

namespace ui {

// The track of a default scroll bar or slider ("HScroll", "VSlider", ...): one track symbol for
// every phase, but for a disabled symbol of its own where the toolkit has one.
class TrackSkin : public VlButtonSkinBase
{
public:
    explicit TrackSkin(const QString& kind);
};

} // namespace ui
