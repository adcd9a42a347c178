#pragma once

#include "ui/skins/IVlButtonSkin.h"
#include "ui/skins/TextStyle.h"

#include <QtGlobal>
#include <optional>

namespace ui {

// A button skin with the style of the label in each phase and the label's paddings.
class IVlLabelButtonSkin : public virtual IVlButtonSkin
{
public:
    virtual const std::optional<TextStyle>& upTxtStyle() const = 0;
    virtual const std::optional<TextStyle>& overTxtStyle() const = 0;
    virtual const std::optional<TextStyle>& downTxtStyle() const = 0;
    virtual const std::optional<TextStyle>& disabledTxtStyle() const = 0;
    virtual qint32 leftPad() const = 0;
    virtual qint32 rightPad() const = 0;
    virtual qint32 topPad() const = 0;
    virtual qint32 bottomPad() const = 0;
};

} // namespace ui
