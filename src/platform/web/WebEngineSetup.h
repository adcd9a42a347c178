#pragma once

namespace platform {

// What Qt WebEngine needs before the application object is made.
class WebEngineSetup
{
public:
    WebEngineSetup() = delete;

    // Call first thing in main(): platform::Error once the application object exists. Shares the
    // OpenGL contexts, as the engine requires; turns the engine's sandbox off when running as root,
    // where it cannot start; and, unless QTWEBENGINE_CHROMIUM_FLAGS is set, keeps the engine off the
    // GPU and the network services of a desktop browser, and lets the timers of a page that is not on
    // screen run on time (a view loads its page while detached, and a desktop browser would hold such a
    // page's timers to one wake-up a second).
    static void prepare();
    static bool prepared();
};

} // namespace platform
