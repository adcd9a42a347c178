#pragma once

#include "ui/skins/skinBaseClasses/VlTabBarSkinBase.h"

#include <QString>

namespace ui {

// The built-in tab-bar skin: the same new tab skin for every tab.
class VlTabBarSkinDefault : public VlTabBarSkinBase
{
public:
    VlTabBarSkinDefault();

    void setTabInfo(qint32 tabNum, const QString& direction) override;
    std::shared_ptr<IVlCheckButtonSkin> getTabSkin(qint32 index) override;

private:
    qint32 _tabNum = 0;
    QString _direction;
};

} // namespace ui
