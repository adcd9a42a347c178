#pragma once

#include "platform/core/EventDispatcher.h"

namespace app {
class AppContext;
}

namespace calendar {

// The app-wide event bus. Delivery is the platform's: every listener of the type runs, in the order in
// which it registered, before dispatchEvent returns. Senders rely on that order (the file layer, which
// registers first, saves before list mode reloads).
class EventDispatch : public platform::EventDispatcher
{
public:
    static EventDispatch& getInstance();

    // While set, every event is swallowed; swallowed events are not replayed later.
    bool freeze() const { return _freeze; }
    void setFreeze(bool freeze) { _freeze = freeze; }

    // False, with nothing delivered, while frozen or for a null event; otherwise the platform's result.
    // These hide the base's dispatchEvent: send through this class, not through a base reference.
    bool dispatchEvent(platform::Event* event);
    bool dispatchEvent(platform::Event& event) { return dispatchEvent(&event); }
    bool dispatchEvent(platform::Event&& event) { return dispatchEvent(&event); }

protected:
    // One bus for the app; tests make their own.
    EventDispatch() = default;

private:
    friend class app::AppContext;

    bool _freeze = false;
};

} // namespace calendar
