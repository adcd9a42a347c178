#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

using TraceSink = std::function<void(const QString& line)>;

// Writes one line to the trace channel (stderr unless a sink is set). Plain text only.
void trace(const QString& line);

// Replaces the sink and returns the previous one; an empty sink restores stderr.
TraceSink setTraceSink(TraceSink sink);

// Collects the trace lines written during its lifetime instead of printing them.
class TraceCapture
{
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const QStringList& lines() const { return m_lines; }

private:
    QStringList m_lines;
    TraceSink m_previous;
};

} // namespace platform
