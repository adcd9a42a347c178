/*
 * Runs one press at a time from onPress(), which starts the timer and captures the pointer, to a
 * click, a long click or a loss. The running timer marks a press still undecided: a move, a long
 * click or a drag stops it, and lifted() then reports nothing. m_focusShown tells a release after
 * the first tick from an earlier one.
 */
#include "phone/ui/ClickFocus.h"

#include "platform/core/Callback.h"
#include "platform/display/Stage.h"

namespace phone {

using platform::Event;

ClickFocus::ClickFocus(const std::shared_ptr<platform::Container>& tar, unsigned time)
    : m_target(tar), m_timer(time)
{
    m_timer.addEventListener(Event::TIMER, this, &ClickFocus::onTick);
    if (tar)
        tar->addEventListener(Event::MOUSE_DOWN, this, &ClickFocus::onPress);
}

ClickFocus::~ClickFocus()
{
    // The waiting callback uses this object, so it must not outlive it.
    m_lateClick.cancel();
}

void ClickFocus::clear()
{
    m_timer.stop();
    m_capture.release();
    m_lateClick.cancel();
    if (const auto target = m_target.lock())
        target->removeEventListener(Event::MOUSE_DOWN, this, &ClickFocus::onPress);
    // Dropped last, since removing the listener needs the target; from here on the forwarding
    // methods do nothing.
    m_target.reset();
}

platform::Connection ClickFocus::on(const QString& type, std::function<void(Event&)> listener)
{
    const auto target = m_target.lock();
    return target ? target->on(type, std::move(listener)) : platform::Connection();
}

bool ClickFocus::hasEventListener(const QString& type) const
{
    const auto target = m_target.lock();
    return target && target->hasEventListener(type);
}

bool ClickFocus::dispatchEvent(Event&& event)
{
    const auto target = m_target.lock();
    return target && target->dispatchEvent(event);
}

void ClickFocus::onPress(Event&)
{
    const auto target = m_target.lock();
    platform::Stage* stage = target ? target->stage() : nullptr;
    if (!stage)
        return;
    m_tickCount = 0;
    m_focusShown = false;
    m_timer.reset();
    m_timer.start();
    m_capture =
        stage->capturePointer(*target, {.moved = [this](const platform::PointerTrack&) { moved(); },
                                        .lifted = [this](const platform::PointerTrack&) { lifted(); }});
}

void ClickFocus::onTick(Event&)
{
    const auto target = m_target.lock();
    // A drag has taken the sprite's input: the press is no click of any kind.
    if (!target || !target->mouseChildren()) {
        m_timer.stop();
        return;
    }
    if (!m_focusShown) {
        m_focusShown = true;
        dispatchEvent(Event(FOCUS));
    }
    // With a period of 100 and longClickNum 10 the long click comes about a second after the
    // press. At longClickNum 1 it follows the focus in the same tick.
    if (++m_tickCount == longClickNum) {
        m_timer.stop();
        dispatchEvent(Event(CLICK_LONG));
    }
}

void ClickFocus::moved()
{
    m_timer.stop();
    m_capture.release();
    dispatchEvent(Event(EVENT_LOSE));
}

void ClickFocus::lifted()
{
    if (!m_timer.running())
        return;
    m_timer.stop();
    // With a period of 100, a release at 250 sends the click at once, as the focus went out at the
    // first tick. A release at 60 sends the focus then and the click at about 560.
    if (m_focusShown) {
        dispatchEvent(Event(CLICK));
        return;
    }
    dispatchEvent(Event(FOCUS));
    m_lateClick = platform::callLater(
        kLateClickDelay, platform::Callback<void()>(this, [this] { dispatchEvent(Event(CLICK)); }));
}

} // namespace phone
