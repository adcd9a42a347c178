#pragma once

#include <QString>
#include <memory>

namespace ui {

class IVlButtonSkin;
class IVlCheckButtonSkin;
class IVlLabelButtonSkin;
class IVlLabelSkin;
class IVlPanelSkin;
class IVlScrollBarSkin;
class IVlScrollPanelSkin;
class IVlSlideButtonSkin;
class IVlSliderSkin;
class IVlTabBarSkin;
class IVlTextInputSkin;

// Makes a new skin for a control from a skin ID (the id of a style entry): a themed skin of the
// entry, or with useDefault the built-in default skin. Sliders, scroll bars and scroll panels
// always get the default; with useDefault labels and text inputs get none, and there is never a
// slide-button skin. Skins are never shared: a display part stands in one place only.
class VlSkinManager
{
public:
    VlSkinManager() = delete;

    static bool useDefault() { return s_useDefault; }
    static void setUseDefault(bool value) { s_useDefault = value; }

    static std::shared_ptr<IVlButtonSkin> getButtonSkin(const QString& skinID);
    static std::shared_ptr<IVlLabelButtonSkin> getLabelButtonSkin(const QString& skinID);
    // A stand-alone check button's skin, not a tab's.
    static std::shared_ptr<IVlCheckButtonSkin> getCheckButtonSkin(const QString& skinID);
    static std::shared_ptr<IVlLabelSkin> getLabelSkin(const QString& skinID);
    static std::shared_ptr<IVlTextInputSkin> getTextInputSkin(const QString& skinID);
    static std::shared_ptr<IVlSliderSkin> getHSliderSkin(const QString& skinID);
    static std::shared_ptr<IVlSliderSkin> getVSliderSkin(const QString& skinID);
    static std::shared_ptr<IVlScrollBarSkin> getHScrollBarSkin(const QString& skinID);
    static std::shared_ptr<IVlScrollBarSkin> getVScrollBarSkin(const QString& skinID);
    static std::shared_ptr<IVlSlideButtonSkin> getSliderButtonSkin(const QString& skinID);
    static std::shared_ptr<IVlPanelSkin> getPanelSkin(const QString& skinID);
    static std::shared_ptr<IVlScrollPanelSkin> getScrollPanelSkin(const QString& skinID);
    static std::shared_ptr<IVlTabBarSkin> getTabBarSkin(const QString& skinID);
    // A themed list skin is a themed panel skin.
    static std::shared_ptr<IVlPanelSkin> getListSkin(const QString& skinID);

private:
    static inline bool s_useDefault = false;
};

} // namespace ui
