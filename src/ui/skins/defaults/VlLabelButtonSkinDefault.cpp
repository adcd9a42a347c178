/*
 * Sets up a label button from the "Button" phase symbols and the styles of
 * "LabelButton_textStyle", with paddings given as constants instead of read from a text field as
 * initByAsset does.
 */
#include "ui/skins/defaults/VlLabelButtonSkinDefault.h"

#include "platform/display/Container.h"
#include "ui/skins/VlAssetUtility.h"
#include "ui/skins/defaults/DefaultSymbols.h"

namespace ui {

VlLabelButtonSkinDefault::VlLabelButtonSkinDefault()
{
    std::tie(_upBg, _overBg, _downBg, _disabledBg) = DefaultSymbols::phases(QStringLiteral("Button"));
    const auto styles = DefaultSymbols::create(QStringLiteral("LabelButton_textStyle"));
    // Numbered backwards from the phases: 3 is up and 0 is disabled.
    _upTxtStyle = VlAssetUtility::getTextStyle(*styles, 3);
    _overTxtStyle = VlAssetUtility::getTextStyle(*styles, 2);
    _downTxtStyle = VlAssetUtility::getTextStyle(*styles, 1);
    _disabledTxtStyle = VlAssetUtility::getTextStyle(*styles, 0);
    _leftPad = 5;
    _rightPad = 5;
    _topPad = 2;
    _bottomPad = 2;
}

} // namespace ui
