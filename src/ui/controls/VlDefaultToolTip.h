#pragma once

#include "ui/core/VlComponent.h"
#include "ui/managers/IVlToolTip.h"

#include <memory>

namespace platform {
class TextField;
}

namespace ui {

// The default tool tip: a text on a rounded translucent box with a drop shadow. The text takes the
// width of its longest line, wrapping at maxTextWidth. The settings are shared by every default tip
// and read at each view update.
class VlDefaultToolTip : public VlComponent, public IVlToolTip
{
public:
    static inline quint32 bgColor = 0x696969;
    static inline double bgAlpha = 0.8;
    static inline double cornerRadius = 10;
    static inline bool hasDropShadow = true;
    static inline double maxTextWidth = 200;
    static inline double leftMargin = 5;
    static inline double rightMargin = 5;
    static inline double topMargin = 5;
    static inline double bottomMargin = 5;

    VlDefaultToolTip();
    ~VlDefaultToolTip() override;

    platform::DisplayObject& displayObject() override { return *this; }

    // The shown text.
    platform::Value tipInfo() const override;
    // A text as it is, anything else in its text form, none as no text; the view follows at once.
    void setTipInfo(const platform::Value& value) override;
    std::shared_ptr<IJbAbstractEffect> showEffect() const override { return nullptr; }
    std::shared_ptr<IJbAbstractEffect> hideEffect() const override { return nullptr; }

protected:
    void initialize() override;
    void updateView() override;

    virtual void createChildren();
    virtual void measureText();
    virtual void drawBackground();

    platform::TextField& textField() const { return *m_textField; }

private:
    std::shared_ptr<platform::TextField> m_textField;
};

} // namespace ui
