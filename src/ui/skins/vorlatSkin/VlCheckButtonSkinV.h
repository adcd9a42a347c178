#pragma once

#include "ui/skins/IVlCheckButtonSkin.h"
#include "ui/skins/vorlatSkin/VlLabelButtonSkinV.h"

#include <QString>

namespace ui {

// A check-button skin of a style entry that describes the selected state and names, under
// "labelTxt", the entry of the unselected one. Its size is its own (300 by 50 until set); only the
// skin of a tab of a tab bar also gives a new size to its backgrounds.
class VlCheckButtonSkinV : public VlLabelButtonSkinV, public virtual IVlCheckButtonSkin
{
public:
    explicit VlCheckButtonSkinV(const QString& skinID, bool tabBar = false);

    double width() const override { return _wid; }
    void setWidth(double value) override;
    double height() const override { return _hei; }
    void setHeight(double value) override;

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

protected:
    std::vector<platform::DisplayObject*> sizedBackgrounds() const override;

private:
    std::shared_ptr<platform::DisplayObject> _selectedUpBg;
    std::shared_ptr<platform::DisplayObject> _selectedOverBg;
    std::shared_ptr<platform::DisplayObject> _selectedDownBg;
    std::shared_ptr<platform::DisplayObject> _selectedDisabledBg;
    std::optional<TextStyle> _selectedUpTxtStyle;
    std::optional<TextStyle> _selectedOverTxtStyle;
    std::optional<TextStyle> _selectedDownTxtStyle;
    std::optional<TextStyle> _selectedDisabledTxtStyle;
    double _wid = 300;
    double _hei = 50;
    bool _tabBar;
};

} // namespace ui
