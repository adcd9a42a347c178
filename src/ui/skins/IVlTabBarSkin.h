#pragma once

#include "ui/skins/IVlCheckButtonSkin.h"

#include <QString>
#include <QtGlobal>
#include <memory>

namespace ui {

// Told how many tabs a bar has and which way it runs, it makes a new skin for each tab.
class IVlTabBarSkin : public virtual IVlSkinBase
{
public:
    virtual void setTabInfo(qint32 tabNum, const QString& direction) = 0;
    // From 0.
    virtual std::shared_ptr<IVlCheckButtonSkin> getTabSkin(qint32 index) = 0;
};

} // namespace ui
