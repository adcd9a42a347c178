/*
 * Turns the pointer events of a button into phases and button events. Roll-over is listened for as
 * long as the behaviour is in service, while roll-out and mouse-down listeners come and go with
 * the pointer. A press captures the pointer through the stage, so its release arrives in onRelease
 * even off the button, and _pressed tells the roll handlers that it is still held. Phases change
 * before events are sent, and a false result from either ends the step, since a listener may have
 * disposed the behaviour.
 */
#include "ui/controls/ButtonBehaviorPc.h"

#include "platform/core/Clock.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "ui/controls/VlButtonBase.h"
#include "ui/controls/VlButtonBehavior.h"
#include "ui/controls/VlButtonPhase.h"
#include "ui/events/VlButtonEvent.h"

#include <cmath>

namespace ui {

using platform::Event;
using platform::MouseEvent;

void ButtonBehaviorPc::initEventListener()
{
    m_button->addEventListener(Event::ROLL_OVER, this, &ButtonBehaviorPc::onRollOver);
    // A pointer already resting on the button sends no new roll-over, so the listeners that one
    // would add are added here.
    if (m_button->mouseHitTest())
        entering(nullptr);
}

void ButtonBehaviorPc::disposeEventListener()
{
    m_button->removeEventListener(Event::ROLL_OVER, this, &ButtonBehaviorPc::onRollOver);
    m_button->removeEventListener(Event::ROLL_OUT, this, &ButtonBehaviorPc::onRollOut);
    m_button->removeEventListener(Event::MOUSE_DOWN, this, &ButtonBehaviorPc::onPress);
    // Abandons a press under way without sending a release, and clearing the time below keeps the
    // next press from pairing with one made before.
    endPress();
    _lastPressTime = 0;
}

const QString& ButtonBehaviorPc::type() const
{
    return VlButtonBehavior::PC;
}

void ButtonBehaviorPc::entering(const MouseEvent* event)
{
    m_button->addEventListener(Event::ROLL_OUT, this, &ButtonBehaviorPc::onRollOut);
    m_button->addEventListener(Event::MOUSE_DOWN, this, &ButtonBehaviorPc::onPress);
    // A held press shows down again when the pointer comes back. A mouse button pressed elsewhere
    // and dragged in changes nothing, and neither does a missing event when no press is held.
    if (_pressed)
        changePhase(VlButtonPhase::DOWN);
    else if (event && !event->buttonDown())
        changePhase(VlButtonPhase::OVER);
}

void ButtonBehaviorPc::onRollOver(MouseEvent& event)
{
    entering(&event);
}

void ButtonBehaviorPc::onRollOut(MouseEvent&)
{
    m_button->removeEventListener(Event::ROLL_OUT, this, &ButtonBehaviorPc::onRollOut);
    m_button->removeEventListener(Event::MOUSE_DOWN, this, &ButtonBehaviorPc::onPress);
    // While the press is held the button shows over, not up, because the release is still awaited.
    changePhase(_pressed ? VlButtonPhase::OVER : VlButtonPhase::UP);
}

void ButtonBehaviorPc::onPress(MouseEvent&)
{
    _pressed = true;
    if (platform::Stage* stage = m_button->stage()) {
        m_release = stage->capturePointer(*m_button,
                                          {.lifted = [this](const platform::PointerTrack&) { onRelease(); }});
    }
    m_button->addEventListener(Event::REMOVED_FROM_STAGE, this, &ButtonBehaviorPc::onRemovedFromStage);
    const auto now = qint64(std::floor(platform::Clock::now()));
    // Presses at 1000, 1400 and 1700 ms give one double click: the second comes 400 ms after the
    // first and resets the time to 0, so the third starts a new pair.
    const bool doubleClick = _lastPressTime != 0 && now - _lastPressTime < kDoubleClickMs;
    _lastPressTime = doubleClick ? 0 : now;
    if (!changePhase(VlButtonPhase::DOWN) || !send(VlButtonEvent::BUTTON_PRESS))
        return;
    if (doubleClick)
        send(VlButtonEvent::BUTTON_DOUBLE_CLICK);
}

void ButtonBehaviorPc::onRelease()
{
    // Ends the press before the phase changes, so that listeners called below find no press under
    // way.
    endPress();
    const bool over = m_button->mouseHitTest();
    if (!changePhase(over ? VlButtonPhase::OVER : VlButtonPhase::UP))
        return;
    // A release over the button sends click and then release; one elsewhere sends release alone.
    if (over && !send(VlButtonEvent::BUTTON_CLICK))
        return;
    send(VlButtonEvent::BUTTON_RELEASE);
}

void ButtonBehaviorPc::onRemovedFromStage(Event&)
{
    endPress();
    // Else a button put back would show a press that is over.
    changePhase(VlButtonPhase::UP);
}

void ButtonBehaviorPc::endPress()
{
    _pressed = false;
    m_release.release();
    m_button->removeEventListener(Event::REMOVED_FROM_STAGE, this, &ButtonBehaviorPc::onRemovedFromStage);
}

} // namespace ui
