#pragma once

#include "ui/skins/IVlScrollBarSkin.h"
#include "ui/skins/skinBaseClasses/VlTrackSkinBase.h"

namespace ui {

// A track skin with the skins of the two arrow buttons.
class VlScrollBarSkinBase : public VlTrackSkinBase, public virtual IVlScrollBarSkin
{
public:
    const std::shared_ptr<IVlButtonSkin>& increaseButtonSkin() const override { return _increaseButtonSkin; }
    const std::shared_ptr<IVlButtonSkin>& decreaseButtonSkin() const override { return _decreaseButtonSkin; }

protected:
    std::shared_ptr<IVlButtonSkin> _increaseButtonSkin;
    std::shared_ptr<IVlButtonSkin> _decreaseButtonSkin;
};

} // namespace ui
