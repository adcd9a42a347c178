/*
 * Builds two sets of backgrounds and text styles from two entries: the base class holds the
 * unselected set, this class the selected one. The tab-bar flag decides whether a size set later
 * also reaches the base.
 */
#include "ui/skins/vorlatSkin/VlCheckButtonSkinV.h"

#include "platform/display/DisplayObject.h"
#include "ui/skins/vorlatSkin/SkinEntry.h"

namespace ui {

// The base is built from the entry named under "labelTxt", not from skinID itself, so upBg() and
// selectedUpBg() come from different entries.
VlCheckButtonSkinV::VlCheckButtonSkinV(const QString& skinID, bool tabBar)
    : VlLabelButtonSkinV(SkinEntry(skinID).entry(QStringLiteral("labelTxt"))), _tabBar(tabBar)
{
    const SkinEntry entry(skinID);
    _selectedUpTxtStyle = entry.text(QStringLiteral("upTxt"));
    _selectedOverTxtStyle = entry.text(QStringLiteral("overTxt"));
    _selectedDownTxtStyle = entry.text(QStringLiteral("downTxt"));
    _selectedDisabledTxtStyle = entry.text(QStringLiteral("disabledTxt"));
    std::tie(_selectedUpBg, _selectedOverBg, _selectedDownBg, _selectedDisabledBg) = entry.backgrounds();
}

std::vector<platform::DisplayObject*> VlCheckButtonSkinV::sizedBackgrounds() const
{
    std::vector<platform::DisplayObject*> backgrounds = VlLabelButtonSkinV::sizedBackgrounds();
    // Raw pointers into this skin's shared fields, valid only while it holds them.
    backgrounds.insert(backgrounds.end(), {_selectedUpBg.get(), _selectedOverBg.get(), _selectedDownBg.get(),
                                           _selectedDisabledBg.get()});
    return backgrounds;
}

void VlCheckButtonSkinV::setWidth(double value)
{
    _wid = value;
    if (_tabBar)
        VlLabelButtonSkinV::setWidth(value);
}

void VlCheckButtonSkinV::setHeight(double value)
{
    _hei = value;
    if (_tabBar)
        VlLabelButtonSkinV::setHeight(value);
}

} // namespace ui
