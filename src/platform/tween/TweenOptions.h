#pragma once

#include <QEasingCurve>
#include <functional>

namespace platform {

// How a tween runs besides its properties and duration.
struct TweenOptions
{
    // Seconds to wait before starting; the start values are read when it is over.
    double delay = 0;
    QEasingCurve ease = QEasingCurve::OutExpo;
    // After every step, once the new values are set.
    std::function<void()> onUpdate = {};
    // Once, after the end values are set; never for a tween that is killed or taken over entirely.
    std::function<void()> onComplete = {};
};

} // namespace platform
