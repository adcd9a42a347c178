#pragma once

#include <QtGlobal>

#include <functional>

namespace platform {

class DelayedCall;

// Process-wide time in milliseconds, and the one scheduler of timed and posted calls.
// Real mode reads a monotonic clock and drives timed calls with a QTimer on the Qt event loop; virtual
// mode stands still until advance(). Switching modes keeps now() continuous and the queue intact.
// Wall time is now() plus an offset, so it moves with virtual time too.
class Clock
{
public:
    static double now();
    static void useVirtual();
    // Wall time goes back to the system's.
    static void useReal();
    static bool isVirtual();
    // Virtual mode: moves time forward, running every timed call that falls due in due-time order, each
    // with now() at its own due time, including calls scheduled by callbacks meanwhile.
    static void advance(double ms);

    // Milliseconds since the epoch.
    static double wallNow();
    // Meant for tests on the virtual clock.
    static void setWallTime(double ms);

private:
    friend class DelayedCall;
    friend DelayedCall callLater(double ms, std::function<void()> callback);
    friend DelayedCall callSoon(std::function<void()> callback);

    static quint64 schedule(double delay, std::function<void()> callback);
    static quint64 post(std::function<void()> callback);
    static void cancel(quint64 id);
    static bool isPending(quint64 id);
};

} // namespace platform
