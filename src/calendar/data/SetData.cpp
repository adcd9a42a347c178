/*
 * Fetches the SetData instance from the application context on each call.
 */
#include "calendar/data/SetData.h"

#include "app/AppContext.h"

namespace calendar {

SetData& SetData::getInstance()
{
    return app::AppContext::instance().get<SetData>();
}

} // namespace calendar
