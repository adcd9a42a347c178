#pragma once

#include "ui/skins/IVlLabelButtonSkin.h"
#include "ui/skins/vorlatSkin/VlButtonSkinV.h"

#include <QString>

namespace ui {

// A label-button skin of a style entry: the button's backgrounds, the label styles "upTxt",
// "overTxt" (both always centred), "downTxt" and "disabledTxt", and the four paddings.
class VlLabelButtonSkinV : public VlButtonSkinV, public virtual IVlLabelButtonSkin
{
public:
    explicit VlLabelButtonSkinV(const QString& skinID);

    const std::optional<TextStyle>& upTxtStyle() const override { return _upTxtStyle; }
    const std::optional<TextStyle>& overTxtStyle() const override { return _overTxtStyle; }
    const std::optional<TextStyle>& downTxtStyle() const override { return _downTxtStyle; }
    const std::optional<TextStyle>& disabledTxtStyle() const override { return _disabledTxtStyle; }
    qint32 leftPad() const override { return _leftPad; }
    qint32 rightPad() const override { return _rightPad; }
    qint32 topPad() const override { return _topPad; }
    qint32 bottomPad() const override { return _bottomPad; }

    std::optional<TextStyle> _upTxtStyle;
    std::optional<TextStyle> _overTxtStyle;
    std::optional<TextStyle> _downTxtStyle;
    std::optional<TextStyle> _disabledTxtStyle;

private:
    qint32 _leftPad = 0;
    qint32 _rightPad = 0;
    qint32 _topPad = 0;
    qint32 _bottomPad = 0;
    QString _skinID;
};

} // namespace ui
