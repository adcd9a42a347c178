#pragma once

#include "ui/skins/IVlTextInputSkin.h"
#include "ui/skins/vorlatSkin/VlLabelSkinV.h"

namespace ui {

// A text-input skin of a style entry: the label skin's parts and the hint style "hintTxt".
class VlTextInputSkinV : public VlLabelSkinV, public virtual IVlTextInputSkin
{
public:
    explicit VlTextInputSkinV(const QString& skinID);

    const std::optional<TextStyle>& hintStyle() const override { return _hintStyle; }

private:
    std::optional<TextStyle> _hintStyle;
};

} // namespace ui
