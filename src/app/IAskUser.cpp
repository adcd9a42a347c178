/*
 * Forwards to the app context, which makes the default on demand.
 */
#include "app/IAskUser.h"

#include "app/AppContext.h"

namespace app {

IAskUser& IAskUser::current()
{
    return AppContext::instance().askUser();
}

} // namespace app
