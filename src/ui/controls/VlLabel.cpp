#include "ui/controls/VlLabel.h"

#include "platform/text/TextField.h"
#include "ui/core/VlVerticalAlign.h"
#include "ui/skins/IVlLabelSkin.h"
#include "ui/skins/VlSkinManager.h"

#include <cmath>

namespace ui {

namespace {

// Under the text of a label, which the text's own height leaves out.
constexpr double kTextGutter = 5;
constexpr double kInitialHeight = 20;

// A bound that is a number, the other bound of the pair winning where they cross.
double atLeast(double value, double minimum)
{
    return !std::isnan(minimum) && value < minimum ? minimum : value;
}

double atMost(double value, double maximum)
{
    return !std::isnan(maximum) && value > maximum ? maximum : value;
}

} // namespace

VlLabel::VlLabel() : _verticalAlign(VlVerticalAlign::MIDDLE) {}

VlLabel::~VlLabel() = default;

void VlLabel::initialize()
{
    VlComponent::initialize();
    _textDisplay = platform::make<platform::TextField>();
    _textDisplay->setType(platform::TextFieldType::Dynamic);
    _textDisplay->setSelectable(false);
    addChild(_textDisplay);
    _width = _textDisplay->width();
    _height = kInitialHeight;
    _textDisplay->setHeight(kInitialHeight);
}

void VlLabel::setVerticalAlign(const QString& value)
{
    _verticalAlign = value;
    invalidateLayout();
}

void VlLabel::setAutoSize(bool value)
{
    if (value == _autoSize)
        return;
    _autoSize = value;
    setTextAutoSize(value);
    invalidateLayout();
}

void VlLabel::setMaxTextWidth(double value)
{
    _maxTextWidth = atLeast(value, _minTextWidth);
    invalidateLayout();
}

void VlLabel::setMinTextWidth(double value)
{
    _minTextWidth = atMost(value, _maxTextWidth);
    invalidateLayout();
}

void VlLabel::setMaxTextHeight(double value)
{
    _maxTextHeight = atLeast(value, _minTextHeight);
    invalidateLayout();
}

void VlLabel::setMinTextHeight(double value)
{
    _minTextHeight = atMost(value, _maxTextHeight);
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
    const QString label = QStringLiteral("label");
    if (value.isObject() && value.has(label))
        setText(value.get(label).toString());
    else
        setText(value.isString() ? value.toString() : QString());
}

void VlLabel::setSkinID(const QString& skinID)
{
    setSkin(VlSkinManager::getLabelSkin(skinID));
}

IVlLabelSkin* VlLabel::labelSkin() const
{
    return dynamic_cast<IVlLabelSkin*>(skin().get());
}

void VlLabel::setSkin(std::shared_ptr<IVlSkinBase> value)
{
    if (const IVlLabelSkin* old = labelSkin(); old && old->bg())
        removeChildSafely(old->bg());
    VlComponent::setSkin(std::move(value));
    if (const IVlLabelSkin* bound = labelSkin()) {
        if (bound->bg())
            addChildAt(bound->bg(), getChildIndex(*_textDisplay));
        if (bound->labelStyle())
            bound->labelStyle()->applyStyle(*_textDisplay);
    }
    updateView();
    updateLayout();
}

void VlLabel::setTextAutoSize(bool value)
{
    _textDisplay->setAutoSize(value ? platform::AutoSize::Left : platform::AutoSize::None);
}

void VlLabel::measureText(double minW, double maxW, double minH, double maxH)
{
    platform::TextField& field = *_textDisplay;
    setTextAutoSize(_autoSize);
    if (!std::isnan(maxW)) {
        field.setWordWrap(false);
        if (field.width() > maxW) {
            // Wrapping first: a field that sizes itself to one line would take its width back.
            field.setWordWrap(true);
            field.setWidth(maxW);
        }
    }
    if (!std::isnan(minW) && field.width() < minW) {
        setTextAutoSize(false);
        field.setWidth(minW);
    }
    if (!std::isnan(maxH) && field.height() > maxH) {
        setTextAutoSize(false);
        field.setHeight(maxH);
    }
    if (!std::isnan(minH) && field.height() < minH) {
        setTextAutoSize(false);
        field.setHeight(minH);
    }
}

void VlLabel::updateLayout()
{
    const IVlLabelSkin* bound = labelSkin();
    if (!bound || !bound->customLayout()) {
        const double left = bound ? bound->leftPad() : 0;
        const double right = bound ? bound->rightPad() : 0;
        const double top = bound ? bound->topPad() : 0;
        const double bottom = bound ? bound->bottomPad() : 0;
        platform::TextField& field = *_textDisplay;
        field.setX(left);
        field.setY(top);
        if (_autoSize) {
            measureText(_minTextWidth, _maxTextWidth, _minTextHeight, _maxTextHeight);
            _width = field.width() + left + right;
            _height = field.height() + top + bottom + kTextGutter;
        } else {
            field.setWidth(width() - left - right);
            field.setHeight(field.textHeight() + kTextGutter);
            if (_verticalAlign == VlVerticalAlign::MIDDLE)
                field.setY(top + (height() - top - bottom - field.height()) / 2);
            else if (_verticalAlign == VlVerticalAlign::BOTTOM)
                field.setY(height() - bottom - field.height());
        }
    }
    VlComponent::updateLayout();
    if (bound && bound->labelStyle())
        bound->labelStyle()->applyLayout(*_textDisplay);
}

} // namespace ui
