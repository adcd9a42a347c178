#pragma once

#include "ui/skins/IVlPanelSkin.h"

#include <memory>

namespace platform {
class Container;
class DisplayObject;
} // namespace platform

namespace ui {

// A panel skin of one background, whose size is the skin's. Without a background the size reads
// 0 and a new one is dropped.
class VlPanelSkinBase : public virtual IVlPanelSkin
{
public:
    VlPanelSkinBase();
    ~VlPanelSkinBase() override;

    bool customLayout() const override { return false; }
    double width() const override;
    void setWidth(double value) override;
    double height() const override;
    void setHeight(double value) override;

    const std::shared_ptr<platform::DisplayObject>& bgSkin() const override { return _bgSkin; }

    // The background becomes the symbol's topmost child; none for a symbol that is none or empty.
    void initByAsset(const platform::Container* asset);

protected:
    std::shared_ptr<platform::DisplayObject> _bgSkin;
};

} // namespace ui
