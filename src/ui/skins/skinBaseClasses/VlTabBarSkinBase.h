#pragma once

#include "ui/skins/IVlTabBarSkin.h"

namespace ui {

// A tab-bar skin of no size that makes no tab skins.
class VlTabBarSkinBase : public virtual IVlTabBarSkin
{
public:
    bool customLayout() const override { return false; }
    double width() const override { return 0; }
    void setWidth(double) override {}
    double height() const override { return 0; }
    void setHeight(double) override {}

    void setTabInfo(qint32, const QString&) override {}
    std::shared_ptr<IVlCheckButtonSkin> getTabSkin(qint32) override { return nullptr; }
};

} // namespace ui
