#pragma once

#include "ui/skins/IVlSkinBase.h"

#include <memory>

namespace platform {
class DisplayObject;
}

namespace ui {

// The background of each phase of a button; any may be none.
class IVlButtonSkin : public virtual IVlSkinBase
{
public:
    virtual const std::shared_ptr<platform::DisplayObject>& upBg() const = 0;
    virtual const std::shared_ptr<platform::DisplayObject>& overBg() const = 0;
    virtual const std::shared_ptr<platform::DisplayObject>& downBg() const = 0;
    virtual const std::shared_ptr<platform::DisplayObject>& disabledBg() const = 0;
};

} // namespace ui
