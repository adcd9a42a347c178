#pragma once

#include "platform/core/Value.h"
#include "ui/core/IVlDisplayObject.h"

#include <memory>

namespace ui {

class IJbAbstractEffect;

// A tool tip: its content, and its own show and hide effects (none: the manager's defaults).
class IVlToolTip : public virtual IVlDisplayObject
{
public:
    virtual platform::Value tipInfo() const = 0;
    virtual void setTipInfo(const platform::Value& value) = 0;
    virtual std::shared_ptr<IJbAbstractEffect> showEffect() const = 0;
    virtual std::shared_ptr<IJbAbstractEffect> hideEffect() const = 0;
};

} // namespace ui
