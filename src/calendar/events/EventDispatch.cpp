/*
 * Fetches the single bus from the app context, and forwards an event only when it exists and
 * nothing is frozen.
 */
#include "calendar/events/EventDispatch.h"

#include "app/AppContext.h"

namespace calendar {

EventDispatch& EventDispatch::getInstance()
{
    return app::AppContext::instance().get<EventDispatch>();
}

bool EventDispatch::dispatchEvent(platform::Event* event)
{
    if (_freeze || !event)
        return false;
    return platform::EventDispatcher::dispatchEvent(*event);
}

} // namespace calendar
