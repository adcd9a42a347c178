#pragma once

#include "ui/skins/skinBaseClasses/VlButtonSkinBase.h"

#include <QString>

namespace ui {

// The thumb of a default scroll bar or slider ("HScroll", "VSlider", ...): a symbol per phase,
// the up one also serving as disabled where the toolkit has no disabled symbol. A slider's thumb
// keeps one side at 2 whatever it is given.
class ThumbSkin : public VlButtonSkinBase
{
public:
    enum class FixedSide { None, Width, Height };

    explicit ThumbSkin(const QString& kind, FixedSide fixed = FixedSide::None);

    double width() const override;
    void setWidth(double value) override;
    double height() const override;
    void setHeight(double value) override;

private:
    const FixedSide m_fixed;
};

} // namespace ui
