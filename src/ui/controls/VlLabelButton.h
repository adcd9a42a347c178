#pragma once

#include "ui/controls/VlButton.h"
#include "ui/controls/VlTextLayout.h"

#include <QString>
#include <memory>

namespace platform {
class TextField;
}

namespace ui {

class IVlLabelButtonSkin;
class TextStyle;

// A push button with a text, styled per phase by its label-button skin. With autoSize the button
// takes the size of its text, within the optional text widths, plus the skin's paddings; without
// it the text fills the button between the paddings and sits by verticalAlign.
class VlLabelButton : public VlButton
{
public:
    VlLabelButton();
    ~VlLabelButton() override;

    void setSkinID(const QString& skinID) override;

    const QString& label() const;
    void setLabel(const QString& value);
    // Also the label: a record's "label", a text itself, the empty text for anything else.
    void setData(const platform::Value& value) override;

    // A VlVerticalAlign value; anything else keeps the text at the top.
    const QString& verticalAlign() const { return m_textLayout.verticalAlign(); }
    void setVerticalAlign(const QString& value);
    bool autoSize() const { return m_textLayout.autoSize(); }
    void setAutoSize(bool value);
    // Not a number for no bound. A maximum is never set below the minimum, nor a minimum above
    // the maximum. The heights are kept, but the automatic size does not apply them.
    double maxTextWidth() const { return m_textLayout.maxTextWidth(); }
    void setMaxTextWidth(double value);
    double minTextWidth() const { return m_textLayout.minTextWidth(); }
    void setMinTextWidth(double value);
    double maxTextHeight() const { return m_textLayout.maxTextHeight(); }
    void setMaxTextHeight(double value);
    double minTextHeight() const { return m_textLayout.minTextHeight(); }
    void setMinTextHeight(double value);

    // A size set from outside ends autoSize.
    void setWidth(double value) override;
    void setHeight(double value) override;

    platform::TextField& textField() const { return *_textDisplay; }

protected:
    void initialize() override;
    void updateView() override;
    void updateLayout() override;

    // Fits the auto-sized text within the bounds that are numbers.
    void measureText(double minW, double maxW, double minH, double maxH);
    // The text field's own auto-size: growing from its left edge, or none.
    void setTextAutoSize(bool value);
    // None without a label-button skin or a style for the phase.
    const TextStyle* getTxtStyleByPhase(const QString& phase) const;

private:
    const IVlLabelButtonSkin* labelButtonSkin() const;

    std::shared_ptr<platform::TextField> _textDisplay;
    VlTextLayout m_textLayout;
};

} // namespace ui
