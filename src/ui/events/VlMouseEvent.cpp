/*
 * Turns a flat list of pointer details into the properties of the platform's mouse event, and
 * clones by copying them all.
 */
#include "ui/events/VlMouseEvent.h"

namespace ui {

VlMouseEvent::VlMouseEvent(QString type, platform::Bubbles bubbles, platform::Cancelable cancelable,
                           double localX, double localY,
                           std::shared_ptr<platform::DisplayObject> relatedObject, bool ctrlKey, bool altKey,
                           bool shiftKey, bool buttonDown, int delta)
    : MouseEvent(std::move(type), bubbles, QPointF(localX, localY), cancelable)
{
    // The base constructor gets the same point; setting it here as well fixes the local position
    // itself. Left out by the caller, both coordinates are NaN.
    setLocalPosition(QPointF(localX, localY));
    setRelatedObject(std::move(relatedObject));
    // Starts with no flags, so Ctrl and Shift held together give exactly those two.
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ControlModifier, ctrlKey);
    modifiers.setFlag(Qt::AltModifier, altKey);
    modifiers.setFlag(Qt::ShiftModifier, shiftKey);
    setModifiers(modifiers);
    setButtonDown(buttonDown);
    setDelta(delta);
}

std::unique_ptr<platform::Event> VlMouseEvent::clone() const
{
    return std::make_unique<VlMouseEvent>(*this);
}

} // namespace ui
