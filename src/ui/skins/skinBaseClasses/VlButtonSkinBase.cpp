/*
 * Keeps up to four phase backgrounds, reads the size from the up one and writes a new size to all
 * that are present. The setters go through sizedBackgrounds(), so a derived skin that extends that
 * list has its extra backgrounds resized without overriding the setters.
 */
#include "ui/skins/skinBaseClasses/VlButtonSkinBase.h"

#include "platform/display/Container.h"
#include "ui/skins/VlSymbolSkinUtility.h"

namespace ui {

VlButtonSkinBase::VlButtonSkinBase() = default;

VlButtonSkinBase::~VlButtonSkinBase() = default;

double VlButtonSkinBase::width() const
{
    return _upBg ? _upBg->width() : 0;
}

void VlButtonSkinBase::setWidth(double value)
{
    for (platform::DisplayObject* background : sizedBackgrounds()) {
        if (background)
            background->setWidth(value);
    }
}

double VlButtonSkinBase::height() const
{
    return _upBg ? _upBg->height() : 0;
}

void VlButtonSkinBase::setHeight(double value)
{
    for (platform::DisplayObject* background : sizedBackgrounds()) {
        if (background)
            background->setHeight(value);
    }
}

// The pointers are borrowed from the members and last only while those hold the objects; missing
// backgrounds appear as null, which callers must expect.
std::vector<platform::DisplayObject*> VlButtonSkinBase::sizedBackgrounds() const
{
    return {_upBg.get(), _overBg.get(), _downBg.get(), _disabledBg.get()};
}

void VlButtonSkinBase::initByAsset(const platform::Container* asset)
{
    if (!asset || asset->numChildren() == 0)
        return;
    // Child 0 is the bottom one. If it is not a container the cast gives null, which is passed on
    // to the lookups.
    const auto* backgrounds = dynamic_cast<const platform::Container*>(asset->getChildAt(0).get());
    _upBg = VlSymbolSkinUtility::getDisplayObject(backgrounds, 1);
    _overBg = VlSymbolSkinUtility::getDisplayObject(backgrounds, 2);
    _downBg = VlSymbolSkinUtility::getDisplayObject(backgrounds, 3);
    _disabledBg = VlSymbolSkinUtility::getDisplayObject(backgrounds, 4);
}

} // namespace ui
