#pragma once

#include "ui/skins/IVlSkinBase.h"
#include "ui/skins/TextStyle.h"

#include <QtGlobal>
#include <memory>
#include <optional>

namespace platform {
class DisplayObject;
}

namespace ui {

// A switch's background and sliding block, its on and off texts and their paddings. No skin
// implements it and no control asks for one.
class IVlSlideButtonSkin : public virtual IVlSkinBase
{
public:
    virtual const std::shared_ptr<platform::DisplayObject>& bg() const = 0;
    virtual const std::shared_ptr<platform::DisplayObject>& slideBlock() const = 0;
    virtual const std::optional<TextStyle>& onTxtFmt() const = 0;
    virtual const std::optional<TextStyle>& offTxtFmt() const = 0;
    virtual qint32 txtLeftPad() const = 0;
    virtual qint32 txtRightPad() const = 0;
    virtual qint32 txtTopPad() const = 0;
    virtual qint32 txtBottomPad() const = 0;
    virtual qint32 slideLeftPad() const = 0;
    virtual qint32 slideRightPad() const = 0;
    virtual qint32 slideTopPad() const = 0;
    virtual qint32 slideBottomPad() const = 0;
};

} // namespace ui
