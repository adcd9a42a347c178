#include "calendar/events/EventDispatch.h"

namespace calendar {

EventDispatch& EventDispatch::getInstance()
{
    static EventDispatch instance;
    return instance;
}

bool EventDispatch::dispatchEvent(platform::Event* event)
{
    if (_freeze || !event)
        return false;
    return platform::EventDispatcher::dispatchEvent(*event);
}

} // namespace calendar
