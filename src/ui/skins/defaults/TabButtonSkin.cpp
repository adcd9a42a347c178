/*
 * Fills the inherited backgrounds and text styles once, in the constructor; the base classes then
 * serve them and handle sizing. The paddings stay at the 0 the base gives them.
 */
#include "ui/skins/defaults/TabButtonSkin.h"

#include "platform/display/Container.h"
#include "ui/skins/VlAssetUtility.h"
#include "ui/skins/defaults/DefaultSymbols.h"

namespace ui {

TabButtonSkin::TabButtonSkin()
{
    const QString stem = QStringLiteral("TabBar");
    std::tie(_upBg, _overBg, _downBg, _disabledBg) = DefaultSymbols::phases(stem);
    _selectedUpBg = DefaultSymbols::create(QStringLiteral("TabBar_downSkin"));
    _selectedOverBg = DefaultSymbols::create(QStringLiteral("TabBar_downSkin"));
    _selectedDownBg = DefaultSymbols::create(QStringLiteral("TabBar_downSkin"));
    _selectedDisabledBg = DefaultSymbols::create(QStringLiteral("TabBar_disabledSkin"));

    const auto styles = DefaultSymbols::create(QStringLiteral("LabelButton_textStyle"));
    // The style numbers run against the phase order: 3 is up, 2 over, 1 down and 0 disabled.
    _upTxtStyle = VlAssetUtility::getTextStyle(*styles, 3);
    _overTxtStyle = VlAssetUtility::getTextStyle(*styles, 2);
    _downTxtStyle = VlAssetUtility::getTextStyle(*styles, 1);
    _disabledTxtStyle = VlAssetUtility::getTextStyle(*styles, 0);
    // Selected up, over and down all take number 1, the unselected down style, so the text matches
    // the pressed background.
    _selectedUpTxtStyle = VlAssetUtility::getTextStyle(*styles, 1);
    _selectedOverTxtStyle = VlAssetUtility::getTextStyle(*styles, 1);
    _selectedDownTxtStyle = VlAssetUtility::getTextStyle(*styles, 1);
    _selectedDisabledTxtStyle = VlAssetUtility::getTextStyle(*styles, 0);
}

} // namespace ui
