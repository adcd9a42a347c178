#pragma once

#include "platform/core/DelayedCall.h"
#include "platform/core/Trackable.h"

#include <functional>

namespace platform {

class Stage;

// Runs a stage's frames at 60 per second while it needs them: something listens to enter-frame, a clip
// plays, a render delivery is pending or the tree changed. An idle stage schedules nothing; its next
// change asks for frames again. Timers need no frames of their own: the clock runs them, and what
// they change wakes the loop.
//
// Frames are scheduled on the clock (a Qt timer in real time), so tests drive them with virtual time.
class FrameLoop : public Trackable
{
public:
    // frame runs one frame: the stage's frame() and the painting that follows (FramePump::step).
    FrameLoop(Stage& stage, std::function<void()> frame);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // A frame is scheduled.
    bool running() const { return m_next.pending(); }

private:
    // Schedules the next frame unless one is.
    void wake();
    void tick();
    void schedule();

    Stage& m_stage;
    std::function<void()> m_frame;
    DelayedCall m_next;
    bool m_inFrame = false;
    // Frames keep a steady beat; a late one is not made up for.
    double m_nextDue = 0;
};

} // namespace platform
