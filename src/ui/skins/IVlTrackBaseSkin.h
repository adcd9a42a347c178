#pragma once

#include "ui/skins/IVlButtonSkin.h"

#include <memory>

namespace ui {

// The track and the thumb of a scroll bar or slider, each a button skin.
class IVlTrackBaseSkin : public virtual IVlSkinBase
{
public:
    virtual const std::shared_ptr<IVlButtonSkin>& trackSkin() const = 0;
    virtual const std::shared_ptr<IVlButtonSkin>& thumbSkin() const = 0;
};

} // namespace ui
