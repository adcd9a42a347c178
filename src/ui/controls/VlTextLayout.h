#pragma once

#include "ui/core/VlVerticalAlign.h"

#include <QSizeF>
#include <QString>
#include <functional>
#include <limits>
#include <optional>

namespace platform {
class TextField;
class Value;
} // namespace platform

namespace ui {

// The rules by which a label and a label button lay out their text field: the optional bounds of
// the text's size, auto size and the vertical alignment.
class VlTextLayout
{
public:
    // Under the text of a field that does not size itself to it, and under an auto-sized label's.
    static constexpr double kTextGutter = 5;

    struct Pads
    {
        double left = 0;
        double right = 0;
        double top = 0;
        double bottom = 0;
    };

    // Not a number for no bound. A maximum is never set below the minimum, nor a minimum above
    // the maximum.
    double maxTextWidth() const { return m_maxTextWidth; }
    void setMaxTextWidth(double value);
    double minTextWidth() const { return m_minTextWidth; }
    void setMinTextWidth(double value);
    double maxTextHeight() const { return m_maxTextHeight; }
    void setMaxTextHeight(double value);
    double minTextHeight() const { return m_minTextHeight; }
    void setMinTextHeight(double value);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool value) { m_autoSize = value; }
    // A VlVerticalAlign value; anything else keeps the text at the top.
    const QString& verticalAlign() const { return m_verticalAlign; }
    void setVerticalAlign(const QString& value) { m_verticalAlign = value; }

    // The field's own auto-size: growing from its left edge, or none.
    static void setFieldAutoSize(platform::TextField& field, bool value);
    // Fits the field, auto-sized as autoSize says, within the bounds given that are numbers.
    void measure(platform::TextField& field, double minW, double maxW, double minH, double maxH) const;
    // The field between the paddings of a box of that size. With auto size it is measured and the
    // size of the box around it is given back; without, it spans the box, 5 pixels higher than its
    // text, and sits by the alignment.
    std::optional<QSizeF> layOut(platform::TextField& field, const Pads& pads, double width, double height,
                                 const std::function<void()>& measureText) const;

    // A skin's paddings; 0 each without a skin.
    template <class Skin> static Pads padsOf(const Skin* skin)
    {
        if (!skin)
            return {};
        return {double(skin->leftPad()), double(skin->rightPad()), double(skin->topPad()),
                double(skin->bottomPad())};
    }

    // What a control's data shows: a record's "label", a text itself, the empty text for the rest.
    static QString labelOf(const platform::Value& data);

private:
    double m_maxTextWidth = std::numeric_limits<double>::quiet_NaN();
    double m_minTextWidth = std::numeric_limits<double>::quiet_NaN();
    double m_maxTextHeight = std::numeric_limits<double>::quiet_NaN();
    double m_minTextHeight = std::numeric_limits<double>::quiet_NaN();
    bool m_autoSize = false;
    QString m_verticalAlign = VlVerticalAlign::MIDDLE;
};

} // namespace ui
