/*
 * Paints a text field in its local space, back to front: background, border, text with its
 * selection, then the caret. The field and its layout supply all state, and an empty box paints
 * nothing.
 */
#include "platform/render/TextFieldPainter.h"

#include "platform/display/Stage.h"
#include "platform/render/PainterGuard.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFieldLayout.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <algorithm>

namespace platform {

namespace {

QColor opaque(quint32 rgb)
{
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

} // namespace

void paintTextField(QPainter& painter, const TextField& field)
{
    const QRectF box = field.contentBounds();
    if (box.isEmpty())
        return;
    PainterGuard guard(painter);
    if (field.background())
        painter.fillRect(box, opaque(field.backgroundColor()));
    if (field.border()) {
        painter.setPen(QPen(opaque(field.borderColor()), 0));
        painter.setBrush(Qt::NoBrush);
        // A pen of width 0 is one device pixel wide at any scale. The half-unit inset puts it,
        // unscaled, on the box's outermost pixels.
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    // Keeps scrolled text and the caret within the box, and within any clip already set.
    painter.setClipRect(box, Qt::IntersectClip);

    const bool focused = field.stage() && field.stage()->focus() == &field;
    const bool editable = field.type() == TextFieldType::Input;
    const bool showsSelection = focused && (editable || field.selectable());
    const int selectionBegin = showsSelection ? field.selectionBeginIndex() : 0;
    const int selectionEnd = showsSelection ? field.selectionEndIndex() : 0;
    field.layout().draw(painter, -field.scrollOffset(), box, selectionBegin, selectionEnd);

    // A caret at index 0 has no text before it and takes the format at 0.
    if (focused && editable && selectionBegin == selectionEnd) {
        // The caret takes the colour of the text before it.
        const int at = std::max(0, field.caretIndex() - 1);
        painter.fillRect(field.caretRectangle(), opaque(field.getTextFormat(at).color.value_or(0)));
    }
}

} // namespace platform
