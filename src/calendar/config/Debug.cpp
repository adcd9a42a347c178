/*
 * Turns a list of mixed values into one text for the platform trace, testing the mode first so
 * that a muted call formats nothing.
 */
#include "calendar/config/Debug.h"

#include "platform/core/Trace.h"

#include <QStringList>

namespace calendar {

void Debug::traced(std::initializer_list<platform::Value> values)
{
    if (_debugMode != DEFAULT)
        return;
    QStringList parts;
    for (const platform::Value& value : values)
        parts << value.toString();
    platform::trace(parts.join(QLatin1Char(' ')));
}

} // namespace calendar
