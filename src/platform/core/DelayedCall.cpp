/*
 * Hands each operation to Clock and keeps only the id it returns, so copies of a handle refer to
 * the same scheduled call.
 */
#include "platform/core/DelayedCall.h"

#include "platform/core/Clock.h"

namespace platform {

void DelayedCall::cancel()
{
    Clock::cancel(m_id);
}

bool DelayedCall::pending() const
{
    return Clock::isPending(m_id);
}

DelayedCall callLater(double ms, std::function<void()> callback)
{
    return DelayedCall(Clock::schedule(ms, std::move(callback)));
}

DelayedCall callSoon(std::function<void()> callback)
{
    return DelayedCall(Clock::post(std::move(callback)));
}

} // namespace platform
