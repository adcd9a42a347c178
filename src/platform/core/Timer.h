#pragma once

#include "platform/core/DelayedCall.h"
#include "platform/core/EventDispatcher.h"

namespace platform {

// The runtime's timer on the clock: dispatches "timer" every delay ms, and "timerComplete" after the
// last of repeatCount repetitions (0 repeats forever).
class Timer : public EventDispatcher
{
public:
    // Throws Error for a negative or non-finite delay, as the runtime does.
    explicit Timer(double delay, int repeatCount = 0);
    ~Timer() override;

    double delay() const { return m_delay; }
    // A running timer starts its current wait again with the new delay.
    void setDelay(double delay);
    int repeatCount() const { return m_repeatCount; }
    // A running timer that has already reached the new count stops.
    void setRepeatCount(int count);
    int currentCount() const { return m_currentCount; }
    bool running() const { return m_next.pending(); }

    void start();
    void stop();
    // Stops and sets the count back to 0.
    void reset();

private:
    void tick();

    double m_delay;
    int m_repeatCount;
    int m_currentCount = 0;
    DelayedCall m_next;
};

} // namespace platform
