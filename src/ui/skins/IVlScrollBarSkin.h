#pragma once

#include "ui/skins/IVlTrackBaseSkin.h"

namespace ui {

// A track skin with the two arrow buttons.
class IVlScrollBarSkin : public virtual IVlTrackBaseSkin
{
public:
    virtual const std::shared_ptr<IVlButtonSkin>& increaseButtonSkin() const = 0;
    virtual const std::shared_ptr<IVlButtonSkin>& decreaseButtonSkin() const = 0;
};

} // namespace ui
