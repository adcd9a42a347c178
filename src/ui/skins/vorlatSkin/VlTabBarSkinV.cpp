/*
 * Picks a style entry by a tab's position and builds its check-button skin with resizable
 * backgrounds.
 */
#include "ui/skins/vorlatSkin/VlTabBarSkinV.h"

#include "ui/skins/vorlatSkin/SkinEntry.h"
#include "ui/skins/vorlatSkin/VlCheckButtonSkinV.h"

namespace ui {

VlTabBarSkinV::VlTabBarSkinV(const QString& skinID) : _skinID(skinID) {}

void VlTabBarSkinV::setTabInfo(qint32 tabNum, const QString& direction)
{
    _tabNum = tabNum;
    _direction = direction;
}

std::shared_ptr<IVlCheckButtonSkin> VlTabBarSkinV::getTabSkin(qint32 index)
{
    QString attribute = QStringLiteral("center");
    // Tested before index 0, so a single tab is "right". Widened to 64 bits so that the
    // subtraction cannot overflow.
    if (qint64(index) == qint64(_tabNum) - 1)
        attribute = QStringLiteral("right");
    else if (index == 0)
        attribute = QStringLiteral("left");
    return std::make_shared<VlCheckButtonSkinV>(SkinEntry(_skinID).entry(attribute), true);
}

} // namespace ui
