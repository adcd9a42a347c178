/*
 * Swaps the background in two steps, the old one leaving in setSkin and the new one entering at
 * the next updateView, and leaves showing and hiding to the shared pop-up manager.
 */
#include "ui/controls/VlPanel.h"

#include "ui/managers/VlPopUpManager.h"
#include "ui/skins/IVlPanelSkin.h"
#include "ui/skins/VlSkinManager.h"

namespace ui {

VlPanel::VlPanel() = default;

VlPanel::~VlPanel() = default;

void VlPanel::setSkinID(const QString& skinID)
{
    setSkin(VlSkinManager::getPanelSkin(skinID));
}

void VlPanel::setSkin(std::shared_ptr<IVlSkinBase> value)
{
    // Done before the base call, while skin() still gives the old skin; afterwards its background
    // could not be reached from here.
    if (const IVlPanelSkin* old = panelSkin())
        removeChildSafely(old->bgSkin());
    VlContainer::setSkin(std::move(value));
    invalidateView();
    invalidateLayout();
}

void VlPanel::updateView()
{
    VlContainer::updateView();
    const IVlPanelSkin* const current = panelSkin();
    // Index 0 puts the background beneath the other children; a skin without one adds nothing.
    if (current && current->bgSkin())
        addChildAt(current->bgSkin(), 0);
}

void VlPanel::open(const std::shared_ptr<platform::DisplayObject>& reference, bool center, bool modal,
                   bool animate)
{
    // The manager measures and captures the finished panel.
    updateViewNow();
    updateLayoutNow();
    VlPopUpManager::instance().addPopUp(shared_from_this(), reference, center, modal, animate);
}

void VlPanel::close(bool animate)
{
    VlPopUpManager::instance().removePopUp(shared_from_this(), animate);
}

IVlPanelSkin* VlPanel::panelSkin() const
{
    return dynamic_cast<IVlPanelSkin*>(skin().get());
}

} // namespace ui
