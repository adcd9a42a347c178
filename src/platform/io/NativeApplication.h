#pragma once

#include "platform/core/EventDispatcher.h"

#include <QString>

namespace platform {

// The app as the system sees it. "deactivate" when the app stops being the active one (it goes to the
// background, or another window takes the focus), "exiting" when the event loop is about to end.
class NativeApplication : public EventDispatcher
{
public:
    static inline const QString DEACTIVATE = QStringLiteral("deactivate");
    static inline const QString EXITING = QStringLiteral("exiting");

    // Made at the first call; it follows the application object that exists then.
    static NativeApplication& nativeApplication();

private:
    NativeApplication();
};

} // namespace platform
