/*
 * Schedules one frame at a time on the clock: a request from the stage wakes the loop, each tick
 * runs a frame, and the loop stops once needsFrame() is false.
 */
#include "platform/host/FrameLoop.h"

#include "platform/core/Callback.h"
#include "platform/core/Clock.h"
#include "platform/display/Stage.h"
#include "platform/host/FramePump.h"

#include <QScopedValueRollback>
#include <algorithm>

namespace platform {

FrameLoop::FrameLoop(Stage& stage, std::function<void()> frame) : m_stage(stage), m_frame(std::move(frame))
{
    m_stage.setFrameRequest(Callback(this, &FrameLoop::wake));
    if (m_stage.needsFrame())
        wake();
}

FrameLoop::~FrameLoop()
{
    m_stage.setFrameRequest(nullptr);
    m_next.cancel();
}

void FrameLoop::wake()
{
    if (running() || m_inFrame)
        return;
    m_nextDue = Clock::now() + FramePump::FrameInterval;
    schedule();
}

void FrameLoop::schedule()
{
    m_next = callLater(m_nextDue - Clock::now(), Callback(this, &FrameLoop::tick));
}

void FrameLoop::tick()
{
    // Requests made during the frame are answered by the look at needsFrame() after it.
    {
        const QScopedValueRollback<bool> inFrame(m_inFrame, true);
        m_frame();
    }
    if (!m_stage.needsFrame())
        return;
    // With about 16.7 ms a frame, a frame due at 100 that ends at 105 is followed at 116.7; one
    // that ends at 150 is followed at once.
    m_nextDue = std::max(m_nextDue + FramePump::FrameInterval, Clock::now());
    schedule();
}

} // namespace platform
