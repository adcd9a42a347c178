#pragma once

#include "ui/skins/IVlSkinBase.h"

#include <memory>

namespace platform {
class DisplayObject;
}

namespace ui {

// The background at the bottom of a panel.
class IVlPanelSkin : public virtual IVlSkinBase
{
public:
    virtual const std::shared_ptr<platform::DisplayObject>& bgSkin() const = 0;
};

} // namespace ui
