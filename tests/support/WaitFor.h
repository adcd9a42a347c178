#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

// Spins the event loop until done() holds or the deadline passes: for waiting on real file and
// loopback I/O, never on time itself.
template <class Predicate> bool waitFor(Predicate done, int timeoutMs = 5000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
