/*
 * Shows content either whole or through a scroll rectangle, with _clipping choosing which of two
 * sizes is in force. While clipping, the size and scroll accessors read and write the platform's
 * scroll rectangle; otherwise the size accessors fall through to VlComponent and the scroll
 * setters do nothing. Window changes after clipping is on go through moveWindow(), which relies on
 * the rectangle existing whenever _clipping is true.
 */
#include "ui/core/VlContentPane.h"

#include <algorithm>

namespace ui {

VlContentPane::VlContentPane() = default;

VlContentPane::~VlContentPane() = default;

void VlContentPane::initialize()
{
    VlComponent::initialize();
    setConcernChildLayout(true);
}

void VlContentPane::setClipping(bool value)
{
    // Switching on twice must not reopen the window, which would lose its scroll offset.
    if (value == _clipping)
        return;
    // The size as it stands before the switch: the component's own.
    const QRectF window(0, 0, width(), height());
    _clipping = value;
    // The base is named because the pane's own setScrollRect() override ignores its argument.
    DisplayObject::setScrollRect(value ? std::optional<QRectF>(window) : std::nullopt);
}

void VlContentPane::setSize(double w, double h)
{
    // Only the window is resized; the size stored by VlComponent stays and counts again once
    // clipping ends.
    if (_clipping) {
        moveWindow([w, h](QRectF& window) { window.setSize(QSizeF(w, h)); });
        return;
    }
    VlComponent::setWidth(w);
    VlComponent::setHeight(h);
}

double VlContentPane::width() const
{
    return _clipping ? scrollRect()->width() : VlComponent::width();
}

void VlContentPane::setWidth(double value)
{
    if (_clipping)
        moveWindow([value](QRectF& window) { window.setWidth(value); });
    else
        VlComponent::setWidth(value);
}

double VlContentPane::height() const
{
    return _clipping ? scrollRect()->height() : VlComponent::height();
}

void VlContentPane::setHeight(double value)
{
    if (_clipping)
        moveWindow([value](QRectF& window) { window.setHeight(value); });
    else
        VlComponent::setHeight(value);
}

double VlContentPane::scrollX() const
{
    return _clipping ? scrollRect()->x() : 0;
}

void VlContentPane::setScrollX(double value)
{
    // moveLeft() shifts the window and keeps its width, where setLeft() would stretch it.
    moveWindow([value](QRectF& window) { window.moveLeft(value); });
}

double VlContentPane::scrollY() const
{
    return _clipping ? scrollRect()->y() : 0;
}

void VlContentPane::setScrollY(double value)
{
    moveWindow([value](QRectF& window) { window.moveTop(value); });
}

QRectF VlContentPane::childrenBound() const
{
    // Starting from 0 keeps the origin inside: a child spanning 10 to 60 gives 0 to 60, one
    // spanning -5 to 20 gives -5 to 20, and no children give an empty rectangle.
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    for (const auto& child : children()) {
        const QRectF bounds = child->getBounds(this);
        left = std::min(left, bounds.left());
        top = std::min(top, bounds.top());
        right = std::max(right, bounds.right());
        bottom = std::max(bottom, bounds.bottom());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

void VlContentPane::setScrollRect(const std::optional<QRectF>&) {}

void VlContentPane::moveWindow(const std::function<void(QRectF&)>& change)
{
    if (!_clipping)
        return;
    QRectF window = *scrollRect();
    change(window);
    DisplayObject::setScrollRect(window);
}

} // namespace ui
