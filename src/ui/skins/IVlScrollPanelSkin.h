#pragma once

#include "ui/skins/IVlPanelSkin.h"
#include "ui/skins/IVlScrollBarSkin.h"

#include <memory>

namespace ui {

// A panel skin with a horizontal and a vertical scroll bar.
class IVlScrollPanelSkin : public virtual IVlPanelSkin
{
public:
    virtual const std::shared_ptr<IVlScrollBarSkin>& hScrollBarSkin() const = 0;
    virtual const std::shared_ptr<IVlScrollBarSkin>& vScrollBarSkin() const = 0;
};

} // namespace ui
