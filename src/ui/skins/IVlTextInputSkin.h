#pragma once

#include "ui/skins/IVlLabelSkin.h"

namespace ui {

// A label skin with the style of the hint that an empty input shows.
class IVlTextInputSkin : public virtual IVlLabelSkin
{
public:
    virtual const std::optional<TextStyle>& hintStyle() const = 0;
};

} // namespace ui
