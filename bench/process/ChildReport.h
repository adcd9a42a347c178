#pragma once

// What the children of ProcessStartBench share: the time from main() on, and the one line that tells
// the benchmark they have painted.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

class ChildReport
{
public:
    // Made first thing in main().
    ChildReport() { m_sinceMain.start(); }

    // Once the event loop is back (the paint under way has reached the window): prints the line with
    // the milliseconds since main() appended, and quits.
    void sayAndQuit(const QByteArray& line) const
    {
        QTimer::singleShot(0, QCoreApplication::instance(), [this, line] {
            std::printf("%s %.3f\n", line.constData(), double(m_sinceMain.nsecsElapsed()) / 1e6);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }

private:
    QElapsedTimer m_sinceMain;
};
