#include "platform/tween/Tween.h"

#include "platform/core/Clock.h"
#include "platform/core/DelayedCall.h"

#include <algorithm>
#include <limits>

namespace platform {

// One tween as the driver keeps it.
struct TweenRecord
{
    const void* key = nullptr;
    std::shared_ptr<const void> target;
    std::vector<TweenChannel> channels;
    // Clock milliseconds: when the delay is over, and how long it runs from then.
    double startTime = 0;
    double duration = 0;
    QEasingCurve ease;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    bool started = false;
    // Still in the driver's list.
    bool live = true;
};

namespace {

using Records = std::vector<std::shared_ptr<TweenRecord>>;

constexpr double frameInterval = 1000.0 / 60;
// How close to a start or an end a step counts as on it: steps there are due half of this early, and
// the clock's sums of fractional delays round.
constexpr double slack = 1e-6;

struct Driver
{
    Records records;
    DelayedCall step;
};

// Never destroyed, as the clock's own state: records still held at exit must not outlive Qt.
Driver& driver()
{
    static Driver* const d = new Driver;
    return *d;
}

bool reached(double now, double time)
{
    return now + slack >= time;
}

// Takes the matching records out of the list. They die with the returned vector, once the list is
// whole again: a target's destructor may call the service.
template <class Predicate> Records takeOut(Predicate matches)
{
    Records& records = driver().records;
    Records kept;
    Records taken;
    for (std::shared_ptr<TweenRecord>& record : records)
        (matches(*record) ? taken : kept).push_back(std::move(record));
    records = std::move(kept);
    for (const std::shared_ptr<TweenRecord>& record : taken)
        record->live = false;
    return taken;
}

void stepAll();

// Schedules the next step at the earliest start, end or frame due, or nothing when no tween is left.
void reschedule()
{
    Driver& d = driver();
    d.step.cancel();
    if (d.records.empty())
        return;
    const double now = Clock::now();
    // Starts and ends are due a little early, never late: the clock adds the delay to its own now, and
    // a step an ulp past an end would miss an advance() to exactly that end. reached() counts it.
    double next = std::numeric_limits<double>::infinity();
    for (const std::shared_ptr<TweenRecord>& record : d.records) {
        const double due =
            record->started ? std::min(record->startTime + record->duration - slack / 2, now + frameInterval)
                            : record->startTime - slack / 2;
        next = std::min(next, due);
    }
    d.step = callLater(next - now, &stepAll);
}

void stepTween(TweenRecord& r, double now)
{
    const bool done = r.duration <= 0 || reached(now, r.startTime + r.duration);
    const double eased = done ? 1 : r.ease.valueForProgress(std::max(0.0, (now - r.startTime) / r.duration));
    const bool starting = !r.started;
    r.started = true;
    // Setters run user code that may take channels over or kill this tween; it never adds channels.
    runGuarded([&] {
        if (starting) {
            for (TweenChannel& channel : r.channels) {
                if (!channel.taken)
                    channel.start = channel.get();
            }
        }
        for (TweenChannel& channel : r.channels) {
            if (!r.live)
                return;
            if (!channel.taken)
                channel.set(done ? channel.end : channel.start + (channel.end - channel.start) * eased);
        }
    });
    if (!r.live)
        return;
    if (r.onUpdate)
        runGuarded(r.onUpdate);
    if (!done || !r.live)
        return;
    const Records finished = takeOut([&r](const TweenRecord& other) { return &other == &r; });
    if (r.onComplete)
        runGuarded(r.onComplete);
}

void stepAll()
{
    const double now = Clock::now();
    // Callbacks may start and kill tweens: the ones started meanwhile wait for the next step.
    const Records snapshot = driver().records;
    for (const std::shared_ptr<TweenRecord>& record : snapshot) {
        if (record->live && reached(now, record->startTime))
            stepTween(*record, now);
    }
    reschedule();
}

} // namespace

Tween Tween::start(const void* key, std::shared_ptr<const void> target, double seconds,
                   std::vector<TweenChannel> channels, TweenOptions options)
{
    for (const std::shared_ptr<TweenRecord>& other : driver().records) {
        if (other->key != key)
            continue;
        for (TweenChannel& old : other->channels) {
            old.taken = old.taken ||
                        std::any_of(channels.begin(), channels.end(),
                                    [&old](const TweenChannel& c) { return c.property == old.property; });
        }
    }
    // Only a tween that had properties can be left with none; one made without any still completes.
    const Records dropped = takeOut([key](const TweenRecord& other) {
        return other.key == key && !other.channels.empty() &&
               std::all_of(other.channels.begin(), other.channels.end(),
                           [](const TweenChannel& channel) { return channel.taken; });
    });

    auto record = std::make_shared<TweenRecord>();
    record->key = key;
    record->target = std::move(target);
    record->channels = std::move(channels);
    record->startTime = Clock::now() + std::max(0.0, options.delay) * 1000;
    record->duration = std::max(0.0, seconds) * 1000;
    record->ease = std::move(options.ease);
    record->onUpdate = std::move(options.onUpdate);
    record->onComplete = std::move(options.onComplete);
    driver().records.push_back(record);
    reschedule();
    return Tween(record);
}

void Tween::killAll(const void* key)
{
    const Records killed = takeOut([key](const TweenRecord& record) { return record.key == key; });
    reschedule();
}

bool Tween::tweening(const void* key)
{
    const Records& records = driver().records;
    return std::any_of(records.begin(), records.end(),
                       [key](const std::shared_ptr<TweenRecord>& record) { return record->key == key; });
}

bool Tween::active()
{
    return driver().step.pending();
}

void Tween::kill()
{
    const std::shared_ptr<TweenRecord> record = m_record.lock();
    if (!record || !record->live)
        return;
    const Records killed = takeOut([&record](const TweenRecord& other) { return &other == record.get(); });
    reschedule();
}

bool Tween::running() const
{
    const std::shared_ptr<TweenRecord> record = m_record.lock();
    return record && record->live;
}

} // namespace platform
