#pragma once

#include "platform/core/Trace.h"

#include <QStringList>

// The tips shown while the capture ran: the tip bar and its stand-in trace each one.
inline QStringList tipsIn(const platform::TraceCapture& traces)
{
    QStringList shown;
    for (const QString& line : traces.lines()) {
        if (line.startsWith(QLatin1String("tip: ")))
            shown.append(line.mid(5));
    }
    return shown;
}
