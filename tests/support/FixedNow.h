#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Date.h"

// Now is the given local time, on a clock that stands still, for one scope; then the real clock again.
class FixedNow
{
public:
    explicit FixedNow(const platform::Date& now)
    {
        platform::Clock::useVirtual();
        platform::Clock::setWallTime(now.time());
    }
    ~FixedNow() { platform::Clock::useReal(); }
    FixedNow(const FixedNow&) = delete;
    FixedNow& operator=(const FixedNow&) = delete;
};
