/*
 * Shows one skin background at a time as a child of the button, chosen by the current phase. A new
 * skin swaps it at once, and a phase change does so through the view update.
 */
#include "ui/controls/VlButton.h"

#include "platform/display/DisplayObject.h"
#include "ui/skins/IVlButtonSkin.h"
#include "ui/skins/VlSkinManager.h"

namespace ui {

VlButton::VlButton() = default;

VlButton::~VlButton() = default;

void VlButton::setSkinID(const QString& skinID)
{
    setSkin(VlSkinManager::getButtonSkin(skinID));
}

void VlButton::setSkin(std::shared_ptr<IVlSkinBase> value)
{
    VlComponent::setSkin(std::move(value));
    updateView();
    updateLayout();
}

std::shared_ptr<platform::DisplayObject> VlButton::getBgByPhase(const QString& phase) const
{
    // Null without a skin, or with one that is not a button skin; both give no background.
    const auto* buttonSkin = dynamic_cast<const IVlButtonSkin*>(skin().get());
    if (!buttonSkin)
        return nullptr;
    if (phase == VlButtonPhase::UP)
        return buttonSkin->upBg();
    if (phase == VlButtonPhase::OVER)
        return buttonSkin->overBg();
    if (phase == VlButtonPhase::DOWN)
        return buttonSkin->downBg();
    if (phase == VlButtonPhase::DISABLED)
        return buttonSkin->disabledBg();
    return nullptr;
}

void VlButton::updateView()
{
    int index = 0;
    // _currentBg still holds the former background even when the skin has been replaced, so the
    // right child is removed. One at index 2 gives its place to the next; with none shown, the new
    // one goes to index 0, behind the other children.
    if (hasChild(_currentBg.get())) {
        index = getChildIndex(*_currentBg);
        removeChild(*_currentBg);
    }
    if (!skin())
        return;
    _currentBg = getBgByPhase(phase());
    if (_currentBg)
        addChildAt(_currentBg, index);
}

} // namespace ui
