/*
 * Shows down from roll-over to roll-out and sends a press event on mouse-down. It keeps no state
 * of its own: roll-over is the one listener added at the start, and its handler adds the other
 * two.
 */
#include "ui/controls/ButtonBehaviorPhone.h"

#include "platform/display/MouseEvent.h"
#include "ui/controls/VlButtonBase.h"
#include "ui/controls/VlButtonBehavior.h"
#include "ui/controls/VlButtonPhase.h"
#include "ui/events/VlButtonEvent.h"

namespace ui {

using platform::Event;
using platform::MouseEvent;

void ButtonBehaviorPhone::initEventListener()
{
    m_button->addEventListener(Event::ROLL_OVER, this, &ButtonBehaviorPhone::onRollOver);
}

void ButtonBehaviorPhone::disposeEventListener()
{
    // Takes out all three, as the button may be disabled while the finger rests on it; the phase
    // is left to the button.
    m_button->removeEventListener(Event::ROLL_OVER, this, &ButtonBehaviorPhone::onRollOver);
    m_button->removeEventListener(Event::MOUSE_DOWN, this, &ButtonBehaviorPhone::onPress);
    m_button->removeEventListener(Event::ROLL_OUT, this, &ButtonBehaviorPhone::onRollOut);
}

const QString& ButtonBehaviorPhone::type() const
{
    return VlButtonBehavior::PHONE;
}

void ButtonBehaviorPhone::onRollOver(MouseEvent&)
{
    m_button->addEventListener(Event::MOUSE_DOWN, this, &ButtonBehaviorPhone::onPress);
    m_button->addEventListener(Event::ROLL_OUT, this, &ButtonBehaviorPhone::onRollOut);
    // Comes last because a listener of the phase change may dispose the behaviour, which makes
    // m_button null.
    changePhase(VlButtonPhase::DOWN);
}

void ButtonBehaviorPhone::onRollOut(MouseEvent&)
{
    m_button->removeEventListener(Event::ROLL_OUT, this, &ButtonBehaviorPhone::onRollOut);
    changePhase(VlButtonPhase::UP);
}

void ButtonBehaviorPhone::onPress(MouseEvent&)
{
    send(VlButtonEvent::BUTTON_PRESS);
}

} // namespace ui
