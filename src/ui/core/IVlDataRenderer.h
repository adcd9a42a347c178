#pragma once

#include "platform/core/Value.h"
#include "ui/core/IVlDisplayObject.h"

namespace ui {

// An object that shows a data value.
class IVlDataRenderer : public virtual IVlDisplayObject
{
public:
    virtual const platform::Value& data() const = 0;
    virtual void setData(const platform::Value& value) = 0;
};

} // namespace ui
