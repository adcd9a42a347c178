/*
 * Keeps the bounds of a text's size in order and fits a text field into a padded box. layOut is
 * the entry for a control: with auto size it calls back the control's measureText, which picks the
 * bounds and can hand them to measure, and returns the box around the result; without auto size it
 * fits the field to the given box and returns nothing.
 */
#include "ui/controls/VlTextLayout.h"

#include "platform/core/Value.h"
#include "platform/text/TextField.h"

#include <cmath>

namespace ui {

namespace {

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

void VlTextLayout::setMaxTextWidth(double value)
{
    // With a minimum of 50, a maximum of 30 is stored as 50. So to go from 50..100 to 10..30, set
    // the minimum first. Not a number compares false, passes through and clears the bound.
    m_maxTextWidth = atLeast(value, m_minTextWidth);
}

void VlTextLayout::setMinTextWidth(double value)
{
    m_minTextWidth = atMost(value, m_maxTextWidth);
}

void VlTextLayout::setMaxTextHeight(double value)
{
    m_maxTextHeight = atLeast(value, m_minTextHeight);
}

void VlTextLayout::setMinTextHeight(double value)
{
    m_minTextHeight = atMost(value, m_maxTextHeight);
}

void VlTextLayout::setFieldAutoSize(platform::TextField& field, bool value)
{
    field.setAutoSize(value ? platform::AutoSize::Left : platform::AutoSize::None);
}

void VlTextLayout::measure(platform::TextField& field, double minW, double maxW, double minH,
                           double maxH) const
{
    // Set anew each time, because an earlier call may have switched it off below to force a size.
    setFieldAutoSize(field, m_autoSize);
    if (!std::isnan(maxW)) {
        // Unwrapped first, so that the width compared is that of the unbroken lines.
        field.setWordWrap(false);
        if (field.width() > maxW) {
            // Wrapping first: a field that sizes itself to one line would take its width back.
            field.setWordWrap(true);
            field.setWidth(maxW);
        }
    }
    if (!std::isnan(minW) && field.width() < minW) {
        // Switched off before the size is set, or the field would go back to the size of its text.
        // The heights come after the widths, since wrapping changes them.
        setFieldAutoSize(field, false);
        field.setWidth(minW);
    }
    if (!std::isnan(maxH) && field.height() > maxH) {
        setFieldAutoSize(field, false);
        field.setHeight(maxH);
    }
    if (!std::isnan(minH) && field.height() < minH) {
        setFieldAutoSize(field, false);
        field.setHeight(minH);
    }
}

std::optional<QSizeF> VlTextLayout::layOut(platform::TextField& field, const Pads& pads, double width,
                                           double height, const std::function<void()>& measureText) const
{
    field.setX(pads.left);
    field.setY(pads.top);
    if (m_autoSize) {
        measureText();
        return QSizeF(field.width() + pads.left + pads.right, field.height() + pads.top + pads.bottom);
    }
    field.setWidth(width - pads.left - pads.right);
    // Follows the width, on which wrapping and so the text's height depend.
    field.setHeight(field.textHeight() + kTextGutter);
    // In a box 60 high with paddings of 10 and a field of 20, the middle puts y at 10 + (40 - 20)
    // / 2 = 20, the bottom at 60 - 10 - 20 = 30.
    if (m_verticalAlign == VlVerticalAlign::MIDDLE)
        field.setY(pads.top + (height - pads.top - pads.bottom - field.height()) / 2);
    else if (m_verticalAlign == VlVerticalAlign::BOTTOM)
        field.setY(height - pads.bottom - field.height());
    return std::nullopt;
}

QString VlTextLayout::labelOf(const platform::Value& data)
{
    const QString label = QStringLiteral("label");
    if (data.isObject() && data.has(label))
        return data.get(label).toString();
    return data.isString() ? data.toString() : QString();
}

} // namespace ui
