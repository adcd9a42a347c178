/*
 * Answers each request for a tab skin with a newly built one, whatever the index, so asking twice
 * gives two separate skins.
 */
#include "ui/skins/defaults/VlTabBarSkinDefault.h"

#include "ui/skins/defaults/TabButtonSkin.h"

namespace ui {

VlTabBarSkinDefault::VlTabBarSkinDefault() = default;

void VlTabBarSkinDefault::setTabInfo(qint32 tabNum, const QString& direction)
{
    _tabNum = tabNum;
    _direction = direction;
}

std::shared_ptr<IVlCheckButtonSkin> VlTabBarSkinDefault::getTabSkin(qint32)
{
    return std::make_shared<TabButtonSkin>();
}

} // namespace ui
