/*
 * Builds a tool tip from a text field and a rounded box drawn behind it. Setting the tip updates
 * the view at once: the text is measured first, since the box is then drawn around the resulting
 * field. The shared settings are read again at each update, so a change to them shows from the
 * next one.
 */
#include "ui/controls/VlDefaultToolTip.h"

#include "platform/display/Graphics.h"
#include "platform/text/TextField.h"

namespace ui {

namespace {

constexpr double kTextSize = 14;
constexpr quint32 kTextColor = 0xEEEEEE;
constexpr double kShadowDistance = 4;
constexpr double kShadowAngle = 45;
constexpr double kShadowAlpha = 0.7;

} // namespace

VlDefaultToolTip::VlDefaultToolTip() = default;

VlDefaultToolTip::~VlDefaultToolTip() = default;

void VlDefaultToolTip::initialize()
{
    VlComponent::initialize();
    createChildren();
}

void VlDefaultToolTip::createChildren()
{
    // The field is made here, so the tip can be read or set after initialize() and not before.
    m_textField = addChild(platform::make<platform::TextField>());
    platform::TextFormat format;
    format.size = kTextSize;
    format.color = kTextColor;
    format.align = platform::TextFormat::Align::Justify;
    m_textField->setDefaultTextFormat(format);
    m_textField->setSelectable(false);
    m_textField->setMultiline(true);
    m_textField->setAutoSize(platform::AutoSize::Left);
}

platform::Value VlDefaultToolTip::tipInfo() const
{
    // Gives back the text form and not the value that was set: the number 42 returns as the text
    // "42".
    return platform::Value(m_textField->text());
}

void VlDefaultToolTip::setTipInfo(const platform::Value& value)
{
    m_textField->setText(value.isNullish() ? QString() : value.toString());
    updateViewNow();
}

void VlDefaultToolTip::updateView()
{
    VlComponent::updateView();
    measureText();
    drawBackground();
}

void VlDefaultToolTip::measureText()
{
    m_textField->setWordWrap(false);
    if (m_textField->width() > maxTextWidth) {
        // Wrapping first: a field sizing itself to one line would take its width back.
        m_textField->setWordWrap(true);
        m_textField->setWidth(maxTextWidth);
    }
    m_textField->setX(leftMargin);
    m_textField->setY(topMargin);
}

void VlDefaultToolTip::drawBackground()
{
    // Without clearing, the translucent boxes of earlier texts would pile up under the new one.
    graphics().clear();
    graphics().beginFill(bgColor, bgAlpha);
    // With the default margins of 5, a field 150 wide gets a box 160 wide, and a wrapped one of
    // 200 gets 210.
    graphics().drawRoundRect(0, 0, m_textField->width() + rightMargin + leftMargin,
                             m_textField->textHeight() + bottomMargin + topMargin, cornerRadius,
                             cornerRadius);
    graphics().endFill();
    if (!hasDropShadow) {
        // Takes off the shadow of an earlier update, as the setting may have been switched off
        // since.
        setFilters({});
        return;
    }
    platform::DropShadowFilter shadow;
    shadow.distance = kShadowDistance;
    shadow.angle = kShadowAngle;
    shadow.color = 0x000000;
    shadow.alpha = kShadowAlpha;
    setFilters({shadow});
}

} // namespace ui
