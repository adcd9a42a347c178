#pragma once

#include "platform/core/Value.h"
#include "ui/core/IVlDisplayObject.h"

#include <QPointF>
#include <functional>
#include <memory>
#include <optional>

namespace ui {

class IVlToolTip;

// Makes a new tip to show.
using VlToolTipClass = std::function<std::shared_ptr<IVlToolTip>()>;

// An object that the tool-tip manager shows a tip for: the tip's content (none for no tip), the
// kind of tip (none for the manager's default), where it goes (none: beside the pointer) and the
// delays in milliseconds (not a number: the manager's defaults).
class IVlToolTipManagerClient : public virtual IVlDisplayObject
{
public:
    virtual const platform::Value& toolTip() const = 0;
    virtual void setToolTip(const platform::Value& value) = 0;
    virtual const VlToolTipClass& toolTipClass() const = 0;
    virtual void setToolTipClass(VlToolTipClass value) = 0;
    virtual std::optional<QPointF> toolTipPosition() const = 0;
    virtual void setToolTipPosition(const std::optional<QPointF>& value) = 0;
    virtual double toolTipShowDelay() const = 0;
    virtual void setToolTipShowDelay(double value) = 0;
    virtual double toolTipHideDelay() const = 0;
    virtual void setToolTipHideDelay(double value) = 0;
};

} // namespace ui
