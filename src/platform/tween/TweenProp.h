#pragma once

#include "platform/tween/TweenProperty.h"

#include <vector>

namespace platform {

// One property of a tween and the value it goes to: {"x", 100}.
template <class T> struct TweenProp
{
    TweenProperty<T> property;
    double end = 0;
};

template <class T> using TweenProps = std::vector<TweenProp<T>>;

} // namespace platform
