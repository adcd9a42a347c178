/*
 * Lays a multiline text field over a push button and keeps the two in step. The setters store
 * their value in the field or in m_textLayout and then only invalidate; the work happens later in
 * updateView, which styles the text for the current phase, and in updateLayout, which places it
 * and, with auto size, resizes the button. The field is made in initialize, so label, data and
 * auto size can be set only after that has run.
 */
#include "ui/controls/VlLabelButton.h"

#include "platform/text/TextField.h"
#include "ui/skins/IVlLabelButtonSkin.h"
#include "ui/skins/VlSkinManager.h"

#include <limits>

namespace ui {

VlLabelButton::VlLabelButton() = default;

VlLabelButton::~VlLabelButton() = default;

void VlLabelButton::initialize()
{
    VlButton::initialize();
    _textDisplay = platform::make<platform::TextField>();
    _textDisplay->setMultiline(true);
    _textDisplay->setMouseEnabled(false);
    addChild(_textDisplay);
    invalidateView();
    invalidateLayout();
}

void VlLabelButton::setSkinID(const QString& skinID)
{
    setSkin(VlSkinManager::getLabelButtonSkin(skinID));
}

const QString& VlLabelButton::label() const
{
    return _textDisplay->text();
}

void VlLabelButton::setLabel(const QString& value)
{
    _textDisplay->setText(value);
    invalidateView();
    invalidateLayout();
}

void VlLabelButton::setData(const platform::Value& value)
{
    VlButton::setData(value);
    setLabel(VlTextLayout::labelOf(value));
}

void VlLabelButton::setVerticalAlign(const QString& value)
{
    m_textLayout.setVerticalAlign(value);
    invalidateLayout();
}

void VlLabelButton::setAutoSize(bool value)
{
    m_textLayout.setAutoSize(value);
    setTextAutoSize(value);
    invalidateLayout();
}

void VlLabelButton::setMaxTextWidth(double value)
{
    m_textLayout.setMaxTextWidth(value);
    invalidateLayout();
}

void VlLabelButton::setMinTextWidth(double value)
{
    m_textLayout.setMinTextWidth(value);
    invalidateLayout();
}

void VlLabelButton::setMaxTextHeight(double value)
{
    m_textLayout.setMaxTextHeight(value);
    invalidateLayout();
}

void VlLabelButton::setMinTextHeight(double value)
{
    m_textLayout.setMinTextHeight(value);
    invalidateLayout();
}

void VlLabelButton::setWidth(double value)
{
    // Auto size has to end first, or the next updateLayout would write the fitted width over this
    // one. It ends for both axes, so the height stays at its last value.
    setAutoSize(false);
    VlButton::setWidth(value);
}

void VlLabelButton::setHeight(double value)
{
    setAutoSize(false);
    VlButton::setHeight(value);
}

const IVlLabelButtonSkin* VlLabelButton::labelButtonSkin() const
{
    return dynamic_cast<const IVlLabelButtonSkin*>(skin().get());
}

const TextStyle* VlLabelButton::getTxtStyleByPhase(const QString& phase) const
{
    const IVlLabelButtonSkin* bound = labelButtonSkin();
    if (!bound)
        return nullptr;
    const std::optional<TextStyle>* style = nullptr;
    if (phase == VlButtonPhase::UP)
        style = &bound->upTxtStyle();
    else if (phase == VlButtonPhase::OVER)
        style = &bound->overTxtStyle();
    else if (phase == VlButtonPhase::DOWN)
        style = &bound->downTxtStyle();
    else if (phase == VlButtonPhase::DISABLED)
        style = &bound->disabledTxtStyle();
    // The pointer is null for an unknown phase, the optional is empty for a phase without a style;
    // both give null, and the callers then leave the text as it is.
    return style && *style ? &**style : nullptr;
}

void VlLabelButton::updateView()
{
    VlButton::updateView();
    if (const TextStyle* style = getTxtStyleByPhase(phase()))
        style->applyStyle(*_textDisplay);
}

void VlLabelButton::setTextAutoSize(bool value)
{
    VlTextLayout::setFieldAutoSize(*_textDisplay, value);
}

void VlLabelButton::measureText(double minW, double maxW, double minH, double maxH)
{
    m_textLayout.measure(*_textDisplay, minW, maxW, minH, maxH);
}

void VlLabelButton::updateLayout()
{
    const IVlLabelButtonSkin* bound = labelButtonSkin();
    // A skin with a custom layout skips the fitting and placing here. Without a label-button skin
    // they still run, with paddings of 0.
    if (!bound || !bound->customLayout()) {
        const auto fitted =
            m_textLayout.layOut(*_textDisplay, VlTextLayout::padsOf(bound), width(), height(), [this] {
                // Not a number makes measure pass over both height checks, so only the widths
                // bound the text.
                const double none = std::numeric_limits<double>::quiet_NaN();
                measureText(minTextWidth(), maxTextWidth(), none, none);
            });
        if (fitted) {
            // Written to the fields directly, because setWidth and setHeight would end auto size.
            // Text 80 wide with paddings of 10 at each side gives 100.
            _width = fitted->width();
            _height = fitted->height();
        }
    }
    VlButton::updateLayout();
    if (const TextStyle* style = getTxtStyleByPhase(phase()))
        style->applyLayout(*_textDisplay);
}

} // namespace ui
