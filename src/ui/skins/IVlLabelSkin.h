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

// A label's background behind the text, the style of its text, and the distance of the text from
// each edge.
class IVlLabelSkin : public virtual IVlSkinBase
{
public:
    virtual const std::shared_ptr<platform::DisplayObject>& bg() const = 0;
    virtual const std::optional<TextStyle>& labelStyle() const = 0;
    virtual qint32 leftPad() const = 0;
    virtual qint32 rightPad() const = 0;
    virtual qint32 topPad() const = 0;
    virtual qint32 bottomPad() const = 0;
};

} // namespace ui
