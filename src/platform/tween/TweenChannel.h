#pragma once

#include <QByteArray>
#include <functional>

namespace platform {

// One property of one running tween, bound to its target.
struct TweenChannel
{
    // The property's identity, for takeover.
    QByteArray property;
    std::function<double()> get;
    std::function<void(double)> set;
    double end = 0;
    // Read when the tween starts.
    double start = 0;
    // A newer tween of the same target has taken the property over.
    bool taken = false;
};

} // namespace platform
