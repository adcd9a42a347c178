/*
 * Follows a press on the target through a pointer capture: onPress() starts it, and the capture
 * then calls moved() and lifted(), which dispatch the events. Listeners read dragPoint, startPoing
 * and speed from the control, so these are set before the dispatch. m_silenced stops the reporting
 * of a gesture while its capture may still run, and m_savedInput holds the sprite's input flags
 * between switchInputOff() and restoreInput().
 */
#include "phone/ui/TouchDragControl.h"

#include "phone/event/TouchDragEvent.h"
#include "platform/core/Clock.h"
#include "platform/core/Trace.h"
#include "platform/display/Stage.h"

#include <cmath>
#include <utility>

namespace phone {

using platform::Container;
using platform::Event;

TouchDragControl::TouchDragControl(const std::shared_ptr<platform::DisplayObject>& target, UseMove useMove)
    : m_useMove(useMove)
{
    setTarget(target);
}

TouchDragControl::~TouchDragControl()
{
    // The target may outlive the control, and would stay deaf to the pointer if a drag were under
    // way.
    restoreInput();
}

void TouchDragControl::setTarget(const std::shared_ptr<platform::DisplayObject>& value)
{
    if (!value)
        return;
    clearEvent();
    m_target = value;
    // Only a warning: such a target still gets its drag events, but switchInputOff() finds no
    // sprite, so a long drag can end in a click.
    if (!std::dynamic_pointer_cast<Container>(value))
        platform::trace(QStringLiteral("传入对象非Sprite子类，部份功能将失效"));
    value->addEventListener(Event::MOUSE_DOWN, this, &TouchDragControl::onPress);
    value->addEventListener(Event::REMOVED_FROM_STAGE, this, &TouchDragControl::onTargetLeft);
}

void TouchDragControl::clearEvent()
{
    const auto target = m_target.lock();
    if (!target)
        return;
    // The capture stays: its release gives the input back, and a drag cut short still ends in no click.
    m_silenced = true;
    target->removeEventListener(Event::MOUSE_DOWN, this, &TouchDragControl::onPress);
    target->removeEventListener(Event::REMOVED_FROM_STAGE, this, &TouchDragControl::onTargetLeft);
    m_target.reset();
}

void TouchDragControl::onPress(Event&)
{
    const auto target = m_target.lock();
    platform::Stage* stage = target ? target->stage() : nullptr;
    if (!stage)
        return;
    m_moving = false;
    m_silenced = false;
    m_lastMoveTime.reset();
    m_savedInput.reset();
    m_capture = stage->capturePointer(
        *target, {.moved = [this](const platform::PointerTrack& track) { moved(track); },
                  .lifted = [this](const platform::PointerTrack& track) { lifted(track); }});
}

void TouchDragControl::onTargetLeft(Event&)
{
    // The stage ends the capture: the release that would give the input back never comes.
    restoreInput();
    m_silenced = true;
    if (m_proxyDisopse)
        clearEvent();
}

void TouchDragControl::moved(const platform::PointerTrack& track)
{
    if (m_silenced)
        return;
    // The origin is the first move, not the press, and this move is not timed.
    if (!m_moving) {
        m_moving = true;
        startPoing = track.position;
        dragPoint = QPointF();
        dispatchEvent(TouchDragEvent(TouchDragEvent::TOUCH_BEGIN));
        return;
    }
    if (m_useMove == UseMove::No)
        return;
    dragPoint = track.position - startPoing;
    m_lastMoveTime = platform::Clock::now();
    // Each axis counts by itself. After a first move at (100, 200), a move to (110, 200) leaves
    // the input on and one to (111, 200) switches it off; coming back does not switch it on again.
    if (std::abs(dragPoint.x()) > kClickWobble || std::abs(dragPoint.y()) > kClickWobble)
        switchInputOff();
    dispatchEvent(TouchDragEvent(TouchDragEvent::TOUCH_MOVE));
}

void TouchDragControl::lifted(const platform::PointerTrack&)
{
    // Before the platform picks the click's target: a drag still ends in no click.
    restoreInput();
    if (m_silenced)
        return;
    // A last timed move at 1000 ms and a release at 1040 ms give 40.
    if (m_useMove == UseMove::Yes)
        speed = m_lastMoveTime ? int(platform::Clock::now() - *m_lastMoveTime) : kNoTimedMove;
    dispatchEvent(TouchDragEvent(TouchDragEvent::TOUCH_END));
}

void TouchDragControl::switchInputOff()
{
    const auto sprite = std::dynamic_pointer_cast<Container>(m_target.lock());
    // A second save in the same gesture would record the flags already switched off and restore
    // those.
    if (!sprite || m_savedInput)
        return;
    m_savedInput = SavedInput{sprite, sprite->mouseEnabled(), sprite->mouseChildren()};
    sprite->setMouseEnabled(false);
    sprite->setMouseChildren(false);
}

void TouchDragControl::restoreInput()
{
    // Emptying m_savedInput first makes a repeated call do nothing. The sprite comes from the
    // saved record because clearEvent() may have reset m_target by now.
    const std::optional<SavedInput> saved = std::exchange(m_savedInput, std::nullopt);
    const auto sprite = saved ? saved->sprite.lock() : nullptr;
    if (!sprite)
        return;
    sprite->setMouseEnabled(saved->mouseEnabled);
    sprite->setMouseChildren(saved->mouseChildren);
}

} // namespace phone
