/*
 * Shows a text in one field, with an optional skin background behind it. The text itself lives in
 * the field, while the limits, alignment and auto-size rule live in m_textLayout. Setters mostly
 * store a value and invalidate the layout; updateLayout() then has the field measured and placed,
 * and takes over the fitted size if there is one. A new skin is laid out at once.
 */
#include "ui/controls/VlLabel.h"

#include "platform/text/TextField.h"
#include "ui/skins/IVlLabelSkin.h"
#include "ui/skins/VlSkinManager.h"

namespace ui {

namespace {

constexpr double kInitialHeight = 20;

} // namespace

VlLabel::VlLabel() = default;

VlLabel::~VlLabel() = default;

void VlLabel::initialize()
{
    VlComponent::initialize();
    _textDisplay = platform::make<platform::TextField>();
    _textDisplay->setType(platform::TextFieldType::Dynamic);
    _textDisplay->setSelectable(false);
    addChild(_textDisplay);
    // The label starts as wide as a new field, but with a height of its own, which the field is
    // then given too.
    _width = _textDisplay->width();
    _height = kInitialHeight;
    _textDisplay->setHeight(kInitialHeight);
}

void VlLabel::setVerticalAlign(const QString& value)
{
    m_textLayout.setVerticalAlign(value);
    invalidateLayout();
}

void VlLabel::setAutoSize(bool value)
{
    if (value == m_textLayout.autoSize())
        return;
    m_textLayout.setAutoSize(value);
    // The field has an auto-size mode of its own, which must follow the rule kept in m_textLayout.
    setTextAutoSize(value);
    invalidateLayout();
}

void VlLabel::setMaxTextWidth(double value)
{
    m_textLayout.setMaxTextWidth(value);
    invalidateLayout();
}

void VlLabel::setMinTextWidth(double value)
{
    m_textLayout.setMinTextWidth(value);
    invalidateLayout();
}

void VlLabel::setMaxTextHeight(double value)
{
    m_textLayout.setMaxTextHeight(value);
    invalidateLayout();
}

void VlLabel::setMinTextHeight(double value)
{
    m_textLayout.setMinTextHeight(value);
    invalidateLayout();
}

const QString& VlLabel::text() const
{
    return _textDisplay->text();
}

void VlLabel::setText(const QString& value)
{
    _textDisplay->setText(value);
    invalidateView();
    invalidateLayout();
}

void VlLabel::setData(const platform::Value& value)
{
    VlComponent::setData(value);
    setText(VlTextLayout::labelOf(value));
}

void VlLabel::setSkinID(const QString& skinID)
{
    setSkin(VlSkinManager::getLabelSkin(skinID));
}

IVlLabelSkin* VlLabel::labelSkin() const
{
    // Null without a skin and for a skin of another kind; callers treat both as unskinned.
    return dynamic_cast<IVlLabelSkin*>(skin().get());
}

void VlLabel::setSkin(std::shared_ptr<IVlSkinBase> value)
{
    // Must come before the base takes the new skin: afterwards labelSkin() no longer gives the old
    // one, and its background would stay among the children.
    if (const IVlLabelSkin* old = labelSkin(); old && old->bg())
        removeChildSafely(old->bg());
    VlComponent::setSkin(std::move(value));
    if (const IVlLabelSkin* bound = labelSkin()) {
        // Taking the text's own index puts the background directly beneath it: with the text at 0,
        // the background becomes 0 and the text moves to 1.
        if (bound->bg())
            addChildAt(bound->bg(), getChildIndex(*_textDisplay));
        // The style goes on before the layout below, so the text is measured as it will be shown.
        if (bound->labelStyle())
            bound->labelStyle()->applyStyle(*_textDisplay);
    }
    updateView();
    updateLayout();
}

void VlLabel::setTextAutoSize(bool value)
{
    VlTextLayout::setFieldAutoSize(*_textDisplay, value);
}

void VlLabel::measureText(double minW, double maxW, double minH, double maxH)
{
    m_textLayout.measure(*_textDisplay, minW, maxW, minH, maxH);
}

void VlLabel::updateLayout()
{
    const IVlLabelSkin* bound = labelSkin();
    // A skin with a custom layout skips the measuring and placing here, and the label keeps its
    // size. Without a skin the standard layout still runs.
    if (!bound || !bound->customLayout()) {
        const auto fitted =
            m_textLayout.layOut(*_textDisplay, VlTextLayout::padsOf(bound), width(), height(), [this] {
                // Passed as a callback, so layOut() decides if and when the field is measured
                // against the limits.
                measureText(minTextWidth(), maxTextWidth(), minTextHeight(), maxTextHeight());
            });
        // An empty result leaves the label's size alone. Otherwise the label takes the fitted
        // size, with the gutter added to the height but not to the width.
        if (fitted) {
            _width = fitted->width();
            _height = fitted->height() + VlTextLayout::kTextGutter;
        }
    }
    VlComponent::updateLayout();
    // The style's layout step comes last, so what it sets on the field is not overwritten by the
    // steps above.
    if (bound && bound->labelStyle())
        bound->labelStyle()->applyLayout(*_textDisplay);
}

} // namespace ui
