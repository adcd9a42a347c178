#pragma once

#include "ui/skins/skinBaseClasses/VlTabBarSkinBase.h"

#include <QString>

namespace ui {

// A tab-bar skin of a style entry whose attributes "left", "center" and "right" name the entries
// of the first, the middle and the last tab.
class VlTabBarSkinV : public VlTabBarSkinBase
{
public:
    explicit VlTabBarSkinV(const QString& skinID);

    void setTabInfo(qint32 tabNum, const QString& direction) override;
    // A new skin every call: the last tab's ("right") also for a bar of one tab.
    std::shared_ptr<IVlCheckButtonSkin> getTabSkin(qint32 index) override;

private:
    qint32 _tabNum = 0;
    QString _direction;
    QString _skinID;
};

} // namespace ui
