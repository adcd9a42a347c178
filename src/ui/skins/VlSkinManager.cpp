/*
 * Chooses the concrete skin class behind each skin interface and makes a new object on every call
 * that yields a skin. Where both a themed and a default class are in use, the choice goes through
 * one template; the other getters decide for themselves. The switch between them is read at each
 * call, so changing it affects only skins made afterwards.
 */
#include "ui/skins/VlSkinManager.h"

#include "ui/skins/IVlSlideButtonSkin.h"
#include "ui/skins/defaults/VlButtonSkinDefault.h"
#include "ui/skins/defaults/VlCheckButtonSkinDefault.h"
#include "ui/skins/defaults/VlHScrollBarSkinDefault.h"
#include "ui/skins/defaults/VlHSliderSkinDefault.h"
#include "ui/skins/defaults/VlLabelButtonSkinDefault.h"
#include "ui/skins/defaults/VlListSkinDefault.h"
#include "ui/skins/defaults/VlPanelSkinDefault.h"
#include "ui/skins/defaults/VlScrollPanelSkinDefault.h"
#include "ui/skins/defaults/VlTabBarSkinDefault.h"
#include "ui/skins/defaults/VlVScrollBarSkinDefault.h"
#include "ui/skins/defaults/VlVSliderSkinDefault.h"
#include "ui/skins/vorlatSkin/VlButtonSkinV.h"
#include "ui/skins/vorlatSkin/VlCheckButtonSkinV.h"
#include "ui/skins/vorlatSkin/VlLabelButtonSkinV.h"
#include "ui/skins/vorlatSkin/VlLabelSkinV.h"
#include "ui/skins/vorlatSkin/VlPanelSkinV.h"
#include "ui/skins/vorlatSkin/VlTabBarSkinV.h"
#include "ui/skins/vorlatSkin/VlTextInputSkinV.h"

namespace ui {

namespace {

// The themed skin of the entry, or the default one.
template <class Interface, class Themed, class Default> std::shared_ptr<Interface> made(const QString& skinID)
{
    // Goes through the public accessor because this free function cannot reach the private
    // s_useDefault. The default skin takes no ID, so skinID has no effect on this branch.
    if (VlSkinManager::useDefault())
        return std::make_shared<Default>();
    return std::make_shared<Themed>(skinID);
}

} // namespace

std::shared_ptr<IVlButtonSkin> VlSkinManager::getButtonSkin(const QString& skinID)
{
    return made<IVlButtonSkin, VlButtonSkinV, VlButtonSkinDefault>(skinID);
}

std::shared_ptr<IVlLabelButtonSkin> VlSkinManager::getLabelButtonSkin(const QString& skinID)
{
    return made<IVlLabelButtonSkin, VlLabelButtonSkinV, VlLabelButtonSkinDefault>(skinID);
}

std::shared_ptr<IVlCheckButtonSkin> VlSkinManager::getCheckButtonSkin(const QString& skinID)
{
    return made<IVlCheckButtonSkin, VlCheckButtonSkinV, VlCheckButtonSkinDefault>(skinID);
}

std::shared_ptr<IVlLabelSkin> VlSkinManager::getLabelSkin(const QString& skinID)
{
    // There is no default class to fall back on here, so a caller has to cope with null once
    // useDefault is set.
    if (s_useDefault)
        return nullptr;
    return std::make_shared<VlLabelSkinV>(skinID);
}

std::shared_ptr<IVlTextInputSkin> VlSkinManager::getTextInputSkin(const QString& skinID)
{
    if (s_useDefault)
        return nullptr;
    return std::make_shared<VlTextInputSkinV>(skinID);
}

// The ID is unnamed because it plays no part: every ID gives the same kind of skin, whatever
// useDefault says.
std::shared_ptr<IVlSliderSkin> VlSkinManager::getHSliderSkin(const QString&)
{
    return std::make_shared<VlHSliderSkinDefault>();
}

std::shared_ptr<IVlSliderSkin> VlSkinManager::getVSliderSkin(const QString&)
{
    return std::make_shared<VlVSliderSkinDefault>();
}

std::shared_ptr<IVlScrollBarSkin> VlSkinManager::getHScrollBarSkin(const QString&)
{
    return std::make_shared<VlHScrollBarSkinDefault>();
}

std::shared_ptr<IVlScrollBarSkin> VlSkinManager::getVScrollBarSkin(const QString&)
{
    return std::make_shared<VlVScrollBarSkinDefault>();
}

std::shared_ptr<IVlSlideButtonSkin> VlSkinManager::getSliderButtonSkin(const QString&)
{
    // Callers get null for every ID and in both modes.
    return nullptr;
}

std::shared_ptr<IVlPanelSkin> VlSkinManager::getPanelSkin(const QString& skinID)
{
    return made<IVlPanelSkin, VlPanelSkinV, VlPanelSkinDefault>(skinID);
}

std::shared_ptr<IVlScrollPanelSkin> VlSkinManager::getScrollPanelSkin(const QString&)
{
    return std::make_shared<VlScrollPanelSkinDefault>();
}

std::shared_ptr<IVlTabBarSkin> VlSkinManager::getTabBarSkin(const QString& skinID)
{
    return made<IVlTabBarSkin, VlTabBarSkinV, VlTabBarSkinDefault>(skinID);
}

// The result is typed as a panel skin because the themed class is the one getPanelSkin also makes;
// a caller cannot count on an IVlListSkin. Only the default branch differs from getPanelSkin.
std::shared_ptr<IVlPanelSkin> VlSkinManager::getListSkin(const QString& skinID)
{
    return made<IVlPanelSkin, VlPanelSkinV, VlListSkinDefault>(skinID);
}

} // namespace ui
