#pragma once

#include "ui/skins/IVlLabelButtonSkin.h"
#include "ui/skins/skinBaseClasses/VlButtonSkinBase.h"

namespace ui {

// A button skin with a label style per phase and the label's paddings.
class VlLabelButtonSkinBase : public VlButtonSkinBase, public virtual IVlLabelButtonSkin
{
public:
    VlLabelButtonSkinBase();
    ~VlLabelButtonSkinBase() override;

    const std::optional<TextStyle>& upTxtStyle() const override { return _upTxtStyle; }
    const std::optional<TextStyle>& overTxtStyle() const override { return _overTxtStyle; }
    const std::optional<TextStyle>& downTxtStyle() const override { return _downTxtStyle; }
    const std::optional<TextStyle>& disabledTxtStyle() const override { return _disabledTxtStyle; }
    qint32 leftPad() const override { return _leftPad; }
    qint32 rightPad() const override { return _rightPad; }
    qint32 topPad() const override { return _topPad; }
    qint32 bottomPad() const override { return _bottomPad; }

    // Also the styles of the text fields of the symbol's second child from the bottom, counted
    // from the top; the up field's position gives the paddings.
    void initByAsset(const platform::Container* asset) override;

protected:
    std::optional<TextStyle> _upTxtStyle;
    std::optional<TextStyle> _overTxtStyle;
    std::optional<TextStyle> _downTxtStyle;
    std::optional<TextStyle> _disabledTxtStyle;
    qint32 _leftPad = 0;
    qint32 _rightPad = 0;
    qint32 _topPad = 0;
    qint32 _bottomPad = 0;
};

} // namespace ui
