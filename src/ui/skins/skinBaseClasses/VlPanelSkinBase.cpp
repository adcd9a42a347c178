/*
 * Passes size reads and writes straight to the one background, so the skin stores no size of its
 * own.
 */
#include "ui/skins/skinBaseClasses/VlPanelSkinBase.h"

#include "platform/display/Container.h"
#include "ui/skins/VlSymbolSkinUtility.h"

namespace ui {

VlPanelSkinBase::VlPanelSkinBase() = default;

VlPanelSkinBase::~VlPanelSkinBase() = default;

double VlPanelSkinBase::width() const
{
    return _bgSkin ? _bgSkin->width() : 0;
}

void VlPanelSkinBase::setWidth(double value)
{
    if (_bgSkin)
        _bgSkin->setWidth(value);
}

double VlPanelSkinBase::height() const
{
    return _bgSkin ? _bgSkin->height() : 0;
}

void VlPanelSkinBase::setHeight(double value)
{
    if (_bgSkin)
        _bgSkin->setHeight(value);
}

// The result is assigned whatever it is, so a lookup that finds nothing clears an earlier
// background, where the button skins return early and keep theirs.
void VlPanelSkinBase::initByAsset(const platform::Container* asset)
{
    _bgSkin = VlSymbolSkinUtility::getDisplayObject(asset, 1);
}

} // namespace ui
