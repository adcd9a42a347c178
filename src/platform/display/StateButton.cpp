/*
 * Shows one of its state objects according to the pointer. Roll and mouse listeners move the
 * button between Up, Over and Down through setState(); currentStateObject() turns that state and
 * the enabled flag into the object shown, which also gives the bounds. The setters share
 * replaceState(), which detaches an object once its last slot lets go of it.
 */
#include "platform/display/StateButton.h"

#include "platform/display/DisplayVisitor.h"
#include "platform/display/MouseEvent.h"

#include <algorithm>

namespace platform {

StateButton::StateButton() = default;

StateButton::~StateButton()
{
    // The states may be held elsewhere and outlive the button, so they must not stay attached to
    // it.
    for (const auto& state : attachedObjects())
        detach(*state);
}

void StateButton::init()
{
    DisplayObject::init();
    addEventListener(Event::ROLL_OVER, this, &StateButton::onRollOver);
    addEventListener(Event::ROLL_OUT, this, &StateButton::onRollOut);
    addEventListener(Event::MOUSE_DOWN, this, &StateButton::onMouseDown);
    addEventListener(Event::MOUSE_UP, this, &StateButton::onMouseUp);
}

void StateButton::accept(DisplayVisitor& visitor)
{
    visitor.visit(*this);
}

void StateButton::replaceState(std::shared_ptr<DisplayObject>& slot, std::shared_ptr<DisplayObject> state)
{
    if (state == slot)
        return;
    const std::shared_ptr<DisplayObject> previous = std::exchange(slot, std::move(state));
    // One object may serve several states.
    if (previous) {
        // The slot already has its new value, so this list tells whether another slot still holds
        // the old object: one used for up and over stays attached when only over is replaced.
        const auto states = attachedObjects();
        if (std::find(states.begin(), states.end(), previous) == states.end())
            detach(*previous);
    }
    if (slot) {
        attach(*slot, this);
        markAttached(*slot);
    } else {
        markDirty(DirtyFlag::Children);
    }
}

void StateButton::setUpState(std::shared_ptr<DisplayObject> state)
{
    replaceState(m_up, std::move(state));
}

void StateButton::setOverState(std::shared_ptr<DisplayObject> state)
{
    replaceState(m_over, std::move(state));
}

void StateButton::setDownState(std::shared_ptr<DisplayObject> state)
{
    replaceState(m_down, std::move(state));
}

void StateButton::setHitTestState(std::shared_ptr<DisplayObject> state)
{
    replaceState(m_hit, std::move(state));
}

void StateButton::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    // Objects are compared, not states: disabling a button that shows its up state changes nothing
    // on screen and marks nothing.
    const DisplayObject* before = currentStateObject();
    m_enabled = enabled;
    if (currentStateObject() != before)
        markDirty(DirtyFlag::Content);
}

DisplayObject* StateButton::currentStateObject() const
{
    switch (state()) {
    case ButtonState::Up:
        return m_up.get();
    // A skin may draw only some states; a button must not vanish under the finger for want of one.
    case ButtonState::Over:
        return m_over ? m_over.get() : m_up.get();
    case ButtonState::Down:
        return m_down ? m_down.get() : m_up.get();
    }
    return nullptr;
}

std::vector<std::shared_ptr<DisplayObject>> StateButton::attachedObjects() const
{
    std::vector<std::shared_ptr<DisplayObject>> states;
    for (const auto* state : {&m_up, &m_over, &m_down, &m_hit}) {
        if (*state && std::find(states.begin(), states.end(), *state) == states.end())
            states.push_back(*state);
    }
    return states;
}

DisplayObject* StateButton::hitSubtree(const QPointF& local, HitMode)
{
    if (!m_hit)
        return nullptr;
    bool invertible = false;
    // A hit state with no inverse, such as one scaled to 0, cannot be hit. A hit returns the
    // button, not the state object.
    const QTransform toState = m_hit->matrixToParent().inverted(&invertible);
    return invertible && m_hit->hitObject(toState.map(local)) ? this : nullptr;
}

QRectF StateButton::localBounds(Strokes strokes) const
{
    const DisplayObject* shown = currentStateObject();
    return shown ? shown->boundsInParent(strokes) : QRectF();
}

void StateButton::setState(ButtonState state)
{
    if (state == m_state)
        return;
    const DisplayObject* before = currentStateObject();
    // Kept even while disabled, when state() still reads Up, so enabling the button later shows
    // the state the pointer has left it in.
    m_state = state;
    if (currentStateObject() != before)
        markDirty(DirtyFlag::Content);
}

// A release outside the button is not heard here, so m_pressed can be out of date; a pointer that
// comes back with the button up clears it.
void StateButton::onRollOver(MouseEvent& event)
{
    // Pressed here, dragged away and back: down again.
    if (!event.buttonDown())
        m_pressed = false;
    setState(m_pressed ? ButtonState::Down : ButtonState::Over);
}

void StateButton::onRollOut(MouseEvent&)
{
    setState(ButtonState::Up);
}

void StateButton::onMouseDown(MouseEvent&)
{
    m_pressed = true;
    setState(ButtonState::Down);
}

void StateButton::onMouseUp(MouseEvent&)
{
    m_pressed = false;
    setState(ButtonState::Over);
}

} // namespace platform
