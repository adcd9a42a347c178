#pragma once

#include "platform/core/Clock.h"

// A slide or a tip's stay that a test leaves under way holds its screen or bar until it ends, and
// whichever later test moves the clock on would see it go. This ends them now, on the virtual clock,
// whatever clock they were started on; the clock keeps its mode.
inline void runOutTheClock()
{
    const bool wasVirtual = platform::Clock::isVirtual();
    platform::Clock::useVirtual();
    // A tip's stay with both its slides, the longest of them.
    platform::Clock::advance(6000);
    if (!wasVirtual)
        platform::Clock::useReal();
}
