#pragma once

#include "ui/skins/IVlScrollPanelSkin.h"
#include "ui/skins/skinBaseClasses/VlPanelSkinBase.h"

namespace ui {

// A panel skin with the skins of its two scroll bars.
class VlScrollPanelSkinBase : public VlPanelSkinBase, public virtual IVlScrollPanelSkin
{
public:
    const std::shared_ptr<IVlScrollBarSkin>& hScrollBarSkin() const override { return _hScrollBarSkin; }
    const std::shared_ptr<IVlScrollBarSkin>& vScrollBarSkin() const override { return _vScrollBarSkin; }

protected:
    std::shared_ptr<IVlScrollBarSkin> _hScrollBarSkin;
    std::shared_ptr<IVlScrollBarSkin> _vScrollBarSkin;
};

} // namespace ui
