#pragma once

#include "platform/core/DelayedCall.h"
#include "platform/core/Trackable.h"

#include <QtGlobal>
#include <functional>
#include <optional>

namespace pub {

// A debounce timer: a burst of reSet() calls, each closer to the last than the delay, runs the callback
// once, the delay after the last of them.
class SetParamMore : public platform::Trackable
{
public:
    explicit SetParamMore(std::function<void()> callBack, quint32 delay = 10);
    SetParamMore(const SetParamMore&) = delete;
    SetParamMore& operator=(const SetParamMore&) = delete;
    // A pending run dies with its timer.
    ~SetParamMore();

    // For the next timer; one already pending keeps its own delay.
    void setDelay(quint32 delay) { _delay = delay; }

    // Makes the timer when none is pending, then starts its count from zero again.
    void reSet();

private:
    struct PendingTimer
    {
        quint32 delay;
        platform::DelayedCall call;
    };

    void fire();

    std::function<void()> callBack;
    quint32 _delay;
    std::optional<PendingTimer> timer;
};

} // namespace pub
