#pragma once

#include "platform/core/Value.h"

#include <QString>
#include <initializer_list>

namespace calendar {

// The switch of the trace channel for failures that need no reaction.
class Debug
{
public:
    static inline const QString DEFAULT = QStringLiteral("default");
    static inline const QString LOCAL = QStringLiteral("local");
    static inline const QString CLOSE = QStringLiteral("close");

    static const QString& debugMode() { return _debugMode; }
    static void setDebugMode(const QString& mode) { _debugMode = mode; }

    // One trace line of the values, separated by blanks; nothing unless the mode is "default".
    static void traced(std::initializer_list<platform::Value> values);

private:
    static inline QString _debugMode = DEFAULT;
};

} // namespace calendar
