#include "platform/core/Clock.h"

#include "platform/core/Error.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <utility>

namespace platform {

namespace {

struct TimedCall
{
    double due = 0;
    std::function<void()> callback;
};

struct ClockState
{
    QElapsedTimer steady;
    bool virtualMode = false;
    // Real now() is the steady reading plus this, so that leaving virtual mode never turns time back.
    double realOffset = 0;
    double virtualNow = 0;
    double wallOffset = 0;
    // By due time, then by id: calls due at the same time run in the order they were scheduled.
    std::map<std::pair<double, quint64>, std::function<void()>> timed;
    QHash<quint64, double> dueOf;
    QHash<quint64, std::function<void()>> posted;
    quint64 nextId = 1;
    QPointer<QTimer> driver;
};

// Never destroyed: callbacks still queued at exit must not run their destructors after Qt has gone.
ClockState& state()
{
    static ClockState* const s = [] {
        auto* created = new ClockState;
        created->steady.start();
        created->wallOffset = double(QDateTime::currentMSecsSinceEpoch());
        return created;
    }();
    return *s;
}

double realNow()
{
    ClockState& s = state();
    return double(s.steady.nsecsElapsed()) / 1e6 + s.realOffset;
}

// Takes the earliest timed call due by `until` that was scheduled before id `before`.
std::optional<TimedCall> takeDue(double until, quint64 before)
{
    ClockState& s = state();
    if (s.timed.empty())
        return std::nullopt;
    const auto first = s.timed.begin();
    const auto [due, id] = first->first;
    if (due > until || id >= before)
        return std::nullopt;
    TimedCall call{due, std::move(first->second)};
    s.timed.erase(first);
    s.dueOf.remove(id);
    return call;
}

void runDueReal();

// Real mode: one single-shot QTimer set to the earliest timed call.
void rearm()
{
    ClockState& s = state();
    if (s.virtualMode || s.timed.empty()) {
        if (s.driver)
            s.driver->stop();
        return;
    }
    if (!s.driver) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        s.driver = new QTimer(app);
        s.driver->setSingleShot(true);
        s.driver->setTimerType(Qt::PreciseTimer);
        QObject::connect(s.driver.data(), &QTimer::timeout, s.driver.data(), &runDueReal);
    }
    // A far call wakes the loop once a day to look again.
    const double wait = std::clamp(std::ceil(s.timed.begin()->first.first - realNow()), 0.0, 86400000.0);
    s.driver->start(int(wait));
}

void runDueReal()
{
    ClockState& s = state();
    // Calls scheduled meanwhile wait for the next turn, so a zero delay cannot starve the event loop.
    const quint64 before = s.nextId;
    while (!s.virtualMode) {
        std::optional<TimedCall> call = takeDue(realNow(), before);
        if (!call)
            break;
        runGuarded(call->callback);
    }
    rearm();
}

void runPosted(quint64 id)
{
    const std::function<void()> callback = state().posted.take(id);
    if (callback)
        runGuarded(callback);
}

} // namespace

double Clock::now()
{
    const ClockState& s = state();
    return s.virtualMode ? s.virtualNow : realNow();
}

void Clock::useVirtual()
{
    ClockState& s = state();
    if (s.virtualMode)
        return;
    // Whole milliseconds from here on keep test arithmetic exact.
    s.virtualNow = std::ceil(realNow());
    s.virtualMode = true;
    rearm();
}

void Clock::useReal()
{
    ClockState& s = state();
    if (!s.virtualMode)
        return;
    s.realOffset += s.virtualNow - realNow();
    s.virtualMode = false;
    s.wallOffset = double(QDateTime::currentMSecsSinceEpoch()) - realNow();
    rearm();
}

bool Clock::isVirtual()
{
    return state().virtualMode;
}

void Clock::advance(double ms)
{
    ClockState& s = state();
    if (!s.virtualMode)
        return;
    const double until = s.virtualNow + (ms > 0 ? ms : 0);
    while (s.virtualMode) {
        std::optional<TimedCall> call = takeDue(until, std::numeric_limits<quint64>::max());
        if (!call)
            break;
        s.virtualNow = std::max(s.virtualNow, call->due);
        runGuarded(call->callback);
    }
    if (s.virtualMode)
        s.virtualNow = std::max(s.virtualNow, until);
}

double Clock::wallNow()
{
    return now() + state().wallOffset;
}

void Clock::setWallTime(double ms)
{
    state().wallOffset = ms - now();
}

quint64 Clock::schedule(double delay, std::function<void()> callback)
{
    ClockState& s = state();
    const double due = now() + (delay > 0 ? delay : 0);
    const quint64 id = s.nextId++;
    s.timed.emplace(std::make_pair(due, id), std::move(callback));
    s.dueOf.insert(id, due);
    rearm();
    return id;
}

quint64 Clock::post(std::function<void()> callback)
{
    ClockState& s = state();
    const quint64 id = s.nextId++;
    s.posted.insert(id, std::move(callback));
    QCoreApplication* app = QCoreApplication::instance();
    Q_ASSERT_X(app, "callSoon", "needs a QCoreApplication");
    if (app)
        QMetaObject::invokeMethod(
            app, [id] { runPosted(id); }, Qt::QueuedConnection);
    return id;
}

void Clock::cancel(quint64 id)
{
    ClockState& s = state();
    // The callback is destroyed last: its captures may cancel other calls.
    std::function<void()> dropped;
    const auto due = s.dueOf.constFind(id);
    if (due != s.dueOf.cend()) {
        const auto found = s.timed.find(std::make_pair(*due, id));
        dropped = std::move(found->second);
        s.timed.erase(found);
        s.dueOf.erase(due);
        rearm();
    } else {
        dropped = s.posted.take(id);
    }
}

bool Clock::isPending(quint64 id)
{
    const ClockState& s = state();
    return s.dueOf.contains(id) || s.posted.contains(id);
}

} // namespace platform
