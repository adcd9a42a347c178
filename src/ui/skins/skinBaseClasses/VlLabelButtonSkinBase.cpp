/*
 * Adds text styles and paddings to what the button skin loads from a symbol. The backgrounds come
 * from the first child and the styles from the second, so a symbol with one child still sets the
 * backgrounds.
 */
#include "ui/skins/skinBaseClasses/VlLabelButtonSkinBase.h"

#include "platform/core/Value.h"
#include "platform/display/Container.h"
#include "ui/skins/VlSymbolSkinUtility.h"

namespace ui {

VlLabelButtonSkinBase::VlLabelButtonSkinBase() = default;

VlLabelButtonSkinBase::~VlLabelButtonSkinBase() = default;

void VlLabelButtonSkinBase::initByAsset(const platform::Container* asset)
{
    VlButtonSkinBase::initByAsset(asset);
    if (!asset || asset->numChildren() < 2)
        return;
    const auto* texts = dynamic_cast<const platform::Container*>(asset->getChildAt(1).get());
    _upTxtStyle = VlSymbolSkinUtility::getTextStyle(texts, 1);
    _overTxtStyle = VlSymbolSkinUtility::getTextStyle(texts, 2);
    _downTxtStyle = VlSymbolSkinUtility::getTextStyle(texts, 3);
    _disabledTxtStyle = VlSymbolSkinUtility::getTextStyle(texts, 4);
    // Without an up style the paddings keep their earlier values, though the four styles have been
    // replaced.
    if (!_upTxtStyle)
        return;
    // One position serves both sides: an up field at x 5, y 2 gives 5 left and right, 2 top and
    // bottom.
    _leftPad = _rightPad = platform::Value::toInt32(_upTxtStyle->x);
    _topPad = _bottomPad = platform::Value::toInt32(_upTxtStyle->y);
}

} // namespace ui
