#pragma once

#include "ui/controls/VlTextLayout.h"
#include "ui/core/VlComponent.h"

#include <QString>
#include <memory>

namespace platform {
class TextField;
}

namespace ui {

class IVlLabelSkin;

// One text field inside a toolkit component, with the background, text style and paddings of a
// label skin. With autoSize the label takes the size of its text, within the optional bounds of
// the text's size, plus the paddings and 5 pixels under the text; without it the label keeps the
// size it was given and places the text by verticalAlign. Sizes settle in the render pass after a
// change of the text, the bounds, the alignment or autoSize.
class VlLabel : public VlComponent
{
public:
    VlLabel();
    ~VlLabel() override;

    // A VlVerticalAlign value; anything else keeps the text at the top.
    const QString& verticalAlign() const { return m_textLayout.verticalAlign(); }
    void setVerticalAlign(const QString& value);
    bool autoSize() const { return m_textLayout.autoSize(); }
    void setAutoSize(bool value);
    // Not a number for no bound. A maximum is never set below the minimum, nor a minimum above
    // the maximum.
    double maxTextWidth() const { return m_textLayout.maxTextWidth(); }
    void setMaxTextWidth(double value);
    double minTextWidth() const { return m_textLayout.minTextWidth(); }
    void setMinTextWidth(double value);
    double maxTextHeight() const { return m_textLayout.maxTextHeight(); }
    void setMaxTextHeight(double value);
    double minTextHeight() const { return m_textLayout.minTextHeight(); }
    void setMinTextHeight(double value);

    const QString& text() const;
    virtual void setText(const QString& value);
    platform::TextField& textField() const { return *_textDisplay; }

    // Also the text: a record's "label", a text itself, the empty text for anything else.
    void setData(const platform::Value& value) override;
    void setSkinID(const QString& skinID) override;
    // Also puts the skin's background under the text and applies its text style.
    void setSkin(std::shared_ptr<IVlSkinBase> value) override;

protected:
    void initialize() override;
    // The text field's own auto-size: growing from its left edge, or none.
    void setTextAutoSize(bool value);
    // Fits the auto-sized field within the bounds that are numbers.
    void measureText(double minW, double maxW, double minH, double maxH);
    void updateLayout() override;

    IVlLabelSkin* labelSkin() const;

private:
    std::shared_ptr<platform::TextField> _textDisplay;
    VlTextLayout m_textLayout;
};

} // namespace ui
