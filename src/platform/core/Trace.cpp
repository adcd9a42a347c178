/*
 * Sends each line to one process-wide sink, or to stderr while that sink is empty; TraceCapture
 * swaps in its own sink and later restores the previous one, so nested captures must end in
 * reverse order.
 */
#include "platform/core/Trace.h"

#include <cstdio>
#include <utility>

namespace platform {

namespace {

TraceSink& currentSink()
{
    static TraceSink sink;
    return sink;
}

} // namespace

void trace(const QString& line)
{
    if (const TraceSink& sink = currentSink()) {
        sink(line);
        return;
    }
    const QByteArray bytes = line.toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
}

TraceSink setTraceSink(TraceSink sink)
{
    return std::exchange(currentSink(), std::move(sink));
}

TraceCapture::TraceCapture() : m_previous(setTraceSink([this](const QString& line) { m_lines.append(line); }))
{
}

TraceCapture::~TraceCapture()
{
    setTraceSink(std::move(m_previous));
}

} // namespace platform
