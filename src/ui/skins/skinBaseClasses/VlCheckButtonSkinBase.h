#pragma once

#include "ui/skins/IVlCheckButtonSkin.h"
#include "ui/skins/skinBaseClasses/VlLabelButtonSkinBase.h"

namespace ui {

// A label-button skin with a selected look; a new size goes to the four backgrounds and then to
// each selected one present.
class VlCheckButtonSkinBase : public VlLabelButtonSkinBase, public virtual IVlCheckButtonSkin
{
public:
    VlCheckButtonSkinBase();
    ~VlCheckButtonSkinBase() override;

    const std::shared_ptr<platform::DisplayObject>& selectedUpBg() const override { return _selectedUpBg; }
    const std::shared_ptr<platform::DisplayObject>& selectedOverBg() const override
    {
        return _selectedOverBg;
    }
    const std::shared_ptr<platform::DisplayObject>& selectedDownBg() const override
    {
        return _selectedDownBg;
    }
    const std::shared_ptr<platform::DisplayObject>& selectedDisabledBg() const override
    {
        return _selectedDisabledBg;
    }
    const std::optional<TextStyle>& selectedUpTxtStyle() const override { return _selectedUpTxtStyle; }
    const std::optional<TextStyle>& selectedOverTxtStyle() const override { return _selectedOverTxtStyle; }
    const std::optional<TextStyle>& selectedDownTxtStyle() const override { return _selectedDownTxtStyle; }
    const std::optional<TextStyle>& selectedDisabledTxtStyle() const override
    {
        return _selectedDisabledTxtStyle;
    }

    // Also the selected backgrounds and styles: numbers 5 to 8 from the top of the same two
    // children.
    void initByAsset(const platform::Container* asset) override;

protected:
    std::vector<platform::DisplayObject*> sizedBackgrounds() const override;

    std::shared_ptr<platform::DisplayObject> _selectedUpBg;
    std::shared_ptr<platform::DisplayObject> _selectedOverBg;
    std::shared_ptr<platform::DisplayObject> _selectedDownBg;
    std::shared_ptr<platform::DisplayObject> _selectedDisabledBg;
    std::optional<TextStyle> _selectedUpTxtStyle;
    std::optional<TextStyle> _selectedOverTxtStyle;
    std::optional<TextStyle> _selectedDownTxtStyle;
    std::optional<TextStyle> _selectedDisabledTxtStyle;
};

} // namespace ui
