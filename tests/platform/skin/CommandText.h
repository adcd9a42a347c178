/*
 * Turns a list of graphics commands into one string, so that a test table can state an expected
 * drawing as plain text. Small lambdas format numbers, points and rectangles, and the loop finds
 * out which command each variant holds and appends one part for it. The parts keep the order of
 * the commands.
 */
#pragma once

#include "platform/display/GraphicsCommand.h"

#include <QString>
#include <QStringList>
#include <cmath>
#include <string>
#include <vector>

namespace skintest {

// Graphics commands as short text ("M0,0 L10,0 Q5,5,10,10"), coordinates to two decimals, for tables.
inline std::string commandText(const std::vector<platform::GraphicsCommand>& commands)
{
    // Rounding -0.004 gives a negative zero, which would print as "-0"; the comparison with 0
    // replaces it by a plain 0. QString::number() writes six significant digits by default, so
    // both decimals show for values below 10000.
    const auto n = [](double v) {
        const double rounded = std::round(v * 100) / 100;
        return QString::number(rounded == 0 ? 0 : rounded);
    };
    const auto p = [&](const QPointF& point) { return n(point.x()) + ',' + n(point.y()); };
    // Position and size, not two corners.
    const auto r = [&](const QRectF& rect) {
        return n(rect.x()) + ',' + n(rect.y()) + ',' + n(rect.width()) + ',' + n(rect.height());
    };
    QStringList parts;
    for (const platform::GraphicsCommand& command : commands) {
        using namespace platform::gfx;
        // A command that matches no branch adds no part. Colours are lower-case hex padded to six
        // digits, so 0x00FF00 reads "00ff00" and not "ff00". Bitmap and gradient fills give their
        // kind alone, so two different gradients read the same.
        if (const auto* c = std::get_if<MoveTo>(&command))
            parts << 'M' + p(c->to);
        else if (const auto* c = std::get_if<LineTo>(&command))
            parts << 'L' + p(c->to);
        else if (const auto* c = std::get_if<CurveTo>(&command))
            parts << 'Q' + p(c->control) + ',' + p(c->anchor);
        else if (const auto* c = std::get_if<DrawRect>(&command))
            parts << "Rect" + r(c->rect);
        else if (const auto* c = std::get_if<DrawRoundRect>(&command))
            parts << "RoundRect" + r(c->rect) + ',' + n(c->ellipseWidth) + ',' + n(c->ellipseHeight);
        else if (const auto* c = std::get_if<DrawCircle>(&command))
            parts << "Circle" + p(c->center) + ',' + n(c->radius);
        else if (const auto* c = std::get_if<DrawEllipse>(&command))
            parts << "Ellipse" + r(c->rect);
        else if (const auto* c = std::get_if<SetLineStyle>(&command))
            parts << (c->style ? "Line" + n(c->style->thickness) + ",#" +
                                     QString::number(c->style->color, 16).rightJustified(6, '0')
                               : QStringLiteral("NoLine"));
        else if (const auto* c = std::get_if<BeginFill>(&command))
            parts << (std::holds_alternative<platform::SolidFill>(c->fill)
                          ? "Fill#" + QString::number(std::get<platform::SolidFill>(c->fill).color, 16)
                                          .rightJustified(6, '0')
                      : std::holds_alternative<platform::BitmapFill>(c->fill)
                          ? QStringLiteral("BitmapFill")
                          : QStringLiteral("GradientFill"));
        else if (std::holds_alternative<EndFill>(command))
            parts << QStringLiteral("End");
    }
    return parts.join(' ').toStdString();
}

} // namespace skintest
