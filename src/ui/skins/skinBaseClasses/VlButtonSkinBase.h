#pragma once

#include "ui/skins/IVlButtonSkin.h"

#include <memory>
#include <vector>

namespace platform {
class Container;
class DisplayObject;
} // namespace platform

namespace ui {

// A button skin of four backgrounds. Its size is the up background's (0 without one); a new size
// goes to every background present.
class VlButtonSkinBase : public virtual IVlButtonSkin
{
public:
    VlButtonSkinBase();
    ~VlButtonSkinBase() override;

    bool customLayout() const override { return false; }
    double width() const override;
    void setWidth(double value) override;
    double height() const override;
    void setHeight(double value) override;

    const std::shared_ptr<platform::DisplayObject>& upBg() const override { return _upBg; }
    const std::shared_ptr<platform::DisplayObject>& overBg() const override { return _overBg; }
    const std::shared_ptr<platform::DisplayObject>& downBg() const override { return _downBg; }
    const std::shared_ptr<platform::DisplayObject>& disabledBg() const override { return _disabledBg; }

    // From an authored symbol whose bottom child holds the backgrounds, counted from the top: up,
    // over, down, disabled. A symbol that is none or empty changes nothing.
    virtual void initByAsset(const platform::Container* asset);

protected:
    // The backgrounds that take a new size, in order; none among them stand for missing ones.
    virtual std::vector<platform::DisplayObject*> sizedBackgrounds() const;

    std::shared_ptr<platform::DisplayObject> _upBg;
    std::shared_ptr<platform::DisplayObject> _overBg;
    std::shared_ptr<platform::DisplayObject> _downBg;
    std::shared_ptr<platform::DisplayObject> _disabledBg;
};

} // namespace ui
