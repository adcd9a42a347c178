/*
 * Captures trace output and checks that a traced list comes out as one space-joined line, and that
 * nothing appears under LOCAL or CLOSE.
 */
#include "calendar/config/Debug.h"

#include "platform/core/Trace.h"

#include <gtest/gtest.h>

using calendar::Debug;

namespace {

TEST(DebugTest, TracesOnlyInTheDefaultMode)
{
    platform::TraceCapture trace;
    Debug::traced({"shareData:", 3, true});
    for (const QString& mode : {Debug::LOCAL, Debug::CLOSE}) {
        Debug::setDebugMode(mode);
        Debug::traced({"CSS加载失败"});
    }
    Debug::setDebugMode(Debug::DEFAULT);
    EXPECT_EQ(trace.lines(), QStringList{"shareData: 3 true"});
}

} // namespace
