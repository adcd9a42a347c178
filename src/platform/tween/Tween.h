#pragma once

#include "platform/core/Error.h"
#include "platform/tween/TweenChannel.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenProp.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

struct TweenRecord;

// The tween service: animates numeric properties of an object to end values over a time, and the handle
// of one such animation.
//
//     Tween::to(panel, 0.5, {{"x", 0}, {"alpha", 1}}, {.delay = 0.2, .onComplete = [] { ... }});
//
// One driver on the platform clock steps every tween: a delayed call repeated each 1000/60 ms while a
// tween runs, sleeping through delays, cancelled when no tween is left, so nothing is scheduled while
// nothing animates. The host needs no hook: the setters mark the display tree dirty, and that asks it
// for frames. Values are computed from the clock (start time + delay), so irregular steps do not change
// a tween's course; a step falls exactly on each start and end, and the end values are set exactly.
//
// Takeover: to() takes each of its properties away from every other tween of the same target at once,
// from tweens still waiting out their delay too. A tween left with no property is dropped, and its
// onComplete never runs.
//
// A tween keeps its target alive until it finishes or is killed. Callbacks run guarded (an Error is
// traced and the service goes on) and may start, kill and take over tweens.
class Tween
{
public:
    // An inert handle.
    Tween() = default;

    // The first step, and with it the reading of the start values, comes once the delay is over and
    // never inside to(), even for a zero duration. A null target throws Error.
    template <class T>
    static Tween to(std::shared_ptr<T> target, double seconds, std::type_identity_t<TweenProps<T>> props,
                    TweenOptions options = {});

    // Stops every tween of the target where it is; no completion runs.
    template <class T> static void killTweensOf(const T* target) { killAll(identity(target)); }
    // Whether a tween of the target runs or waits out its delay.
    template <class T> static bool isTweening(const T* target) { return tweening(identity(target)); }
    // Whether the driver has a step scheduled, which it has between steps as long as any tween runs
    // or waits.
    static bool active();

    // Stops this tween where it is; no completion runs.
    void kill();
    // Neither finished, killed nor taken over entirely.
    bool running() const;

private:
    explicit Tween(std::weak_ptr<TweenRecord> record) : m_record(std::move(record)) {}

    // Targets are told apart by the address of the whole object.
    template <class T> static const void* identity(const T* object)
    {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const void*>(object);
        else
            return object;
    }

    static Tween start(const void* key, std::shared_ptr<const void> target, double seconds,
                       std::vector<TweenChannel> channels, TweenOptions options);
    static void killAll(const void* key);
    static bool tweening(const void* key);

    std::weak_ptr<TweenRecord> m_record;
};

template <class T>
Tween Tween::to(std::shared_ptr<T> target, double seconds, std::type_identity_t<TweenProps<T>> props,
                TweenOptions options)
{
    if (!target)
        throw Error(QStringLiteral("Tween.to: no target"));
    T* const object = target.get();
    std::vector<TweenChannel> channels;
    channels.reserve(props.size());
    for (const TweenProp<T>& prop : props) {
        channels.push_back(
            {prop.property.identity(),
             [object, getter = prop.property.getter()] { return (object->*getter)(); },
             [object, setter = prop.property.setter()](double value) { (object->*setter)(value); },
             prop.end});
    }
    return start(identity(object), std::move(target), seconds, std::move(channels), std::move(options));
}

} // namespace platform
