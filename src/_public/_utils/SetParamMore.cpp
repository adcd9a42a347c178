#include "_public/_utils/SetParamMore.h"

#include "platform/core/Callback.h"

namespace pub {

SetParamMore::SetParamMore(std::function<void()> callBack, quint32 delay)
    : callBack(std::move(callBack)), _delay(delay)
{
}

SetParamMore::~SetParamMore()
{
    if (timer)
        timer->call.cancel();
}

void SetParamMore::reSet()
{
    if (!timer)
        timer = PendingTimer{_delay, {}};
    timer->call.cancel();
    timer->call = platform::callLater(timer->delay, platform::Callback(this, &SetParamMore::fire));
}

void SetParamMore::fire()
{
    // The timer is dropped first, so that a reSet() from the callback starts a new cycle; the callback is
    // held locally in case it ends this object.
    timer.reset();
    const std::function<void()> call = callBack;
    if (call)
        call();
}

} // namespace pub
