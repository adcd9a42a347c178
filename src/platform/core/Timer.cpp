#include "platform/core/Timer.h"

#include "platform/core/Callback.h"
#include "platform/core/Error.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

double checkedDelay(double delay)
{
    if (!std::isfinite(delay) || delay < 0)
        throw Error(QStringLiteral("Timer delay out of range: %1").arg(delay));
    return delay;
}

} // namespace

Timer::Timer(double delay, int repeatCount) : m_delay(checkedDelay(delay)), m_repeatCount(repeatCount) {}

Timer::~Timer()
{
    m_next.cancel();
}

void Timer::setDelay(double delay)
{
    m_delay = checkedDelay(delay);
    if (running()) {
        stop();
        start();
    }
}

void Timer::setRepeatCount(int count)
{
    m_repeatCount = count;
    if (count > 0 && m_currentCount >= count)
        stop();
}

void Timer::start()
{
    // At most one tick a millisecond: a zero delay would otherwise never let the clock move on.
    if (!running())
        m_next = callLater(std::max(m_delay, 1.0), Callback(this, &Timer::tick));
}

void Timer::stop()
{
    m_next.cancel();
}

void Timer::reset()
{
    stop();
    m_currentCount = 0;
}

void Timer::tick()
{
    ++m_currentCount;
    const bool last = m_repeatCount > 0 && m_currentCount >= m_repeatCount;
    // Scheduled before the listeners run, so that one of them may stop the timer.
    if (!last)
        start();
    const auto self = lifeToken();
    dispatchEvent(Event(Event::TIMER));
    if (last && !self.expired())
        dispatchEvent(Event(Event::TIMER_COMPLETE));
}

} // namespace platform
