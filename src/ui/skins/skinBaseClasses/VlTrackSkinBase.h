#pragma once

#include "ui/skins/IVlTrackBaseSkin.h"

#include <limits>
#include <memory>

namespace ui {

// The skin of a track with a thumb; its size is a plain stored value, unset until given.
class VlTrackSkinBase : public virtual IVlTrackBaseSkin
{
public:
    bool customLayout() const override { return false; }
    double width() const override { return _width; }
    void setWidth(double value) override { _width = value; }
    double height() const override { return _height; }
    void setHeight(double value) override { _height = value; }

    const std::shared_ptr<IVlButtonSkin>& trackSkin() const override { return _trackSkin; }
    const std::shared_ptr<IVlButtonSkin>& thumbSkin() const override { return _thumbSkin; }

protected:
    std::shared_ptr<IVlButtonSkin> _trackSkin;
    std::shared_ptr<IVlButtonSkin> _thumbSkin;
    double _width = std::numeric_limits<double>::quiet_NaN();
    double _height = std::numeric_limits<double>::quiet_NaN();
};

} // namespace ui
