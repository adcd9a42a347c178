/*
 * Extends the label-button skin with selected backgrounds and styles, both in resizing and in
 * loading from a symbol. Loading runs up the class chain first, so numbers 1 to 4 are filled by
 * the base classes before 5 to 8 are read here from the same two children.
 */
#include "ui/skins/skinBaseClasses/VlCheckButtonSkinBase.h"

#include "platform/display/Container.h"
#include "ui/skins/VlSymbolSkinUtility.h"

namespace ui {

VlCheckButtonSkinBase::VlCheckButtonSkinBase() = default;

VlCheckButtonSkinBase::~VlCheckButtonSkinBase() = default;

// Puts the four unselected backgrounds first and the selected ones after them, eight entries in
// all with null for any missing.
std::vector<platform::DisplayObject*> VlCheckButtonSkinBase::sizedBackgrounds() const
{
    std::vector<platform::DisplayObject*> backgrounds = VlLabelButtonSkinBase::sizedBackgrounds();
    backgrounds.insert(backgrounds.end(), {_selectedUpBg.get(), _selectedOverBg.get(), _selectedDownBg.get(),
                                           _selectedDisabledBg.get()});
    return backgrounds;
}

void VlCheckButtonSkinBase::initByAsset(const platform::Container* asset)
{
    VlLabelButtonSkinBase::initByAsset(asset);
    // Tested again because the base method's early return ends only that method; without it a null
    // asset would be dereferenced below.
    if (!asset || asset->numChildren() == 0)
        return;
    const auto* backgrounds = dynamic_cast<const platform::Container*>(asset->getChildAt(0).get());
    _selectedUpBg = VlSymbolSkinUtility::getDisplayObject(backgrounds, 5);
    _selectedOverBg = VlSymbolSkinUtility::getDisplayObject(backgrounds, 6);
    _selectedDownBg = VlSymbolSkinUtility::getDisplayObject(backgrounds, 7);
    _selectedDisabledBg = VlSymbolSkinUtility::getDisplayObject(backgrounds, 8);
    // A symbol with backgrounds alone is accepted: the selected backgrounds are replaced and the
    // selected text styles keep their values.
    if (asset->numChildren() < 2)
        return;
    const auto* texts = dynamic_cast<const platform::Container*>(asset->getChildAt(1).get());
    _selectedUpTxtStyle = VlSymbolSkinUtility::getTextStyle(texts, 5);
    _selectedOverTxtStyle = VlSymbolSkinUtility::getTextStyle(texts, 6);
    _selectedDownTxtStyle = VlSymbolSkinUtility::getTextStyle(texts, 7);
    _selectedDisabledTxtStyle = VlSymbolSkinUtility::getTextStyle(texts, 8);
}

} // namespace ui
