#pragma once

#include "app/AppContext.h"
#include "platform/mvc/Facade.h"

// The whole app as a new process finds it: the facade with its mediators and proxies, and every
// singleton, made again on first use from the folders and settings as they stand then.
inline void resetApp()
{
    platform::Facade::resetForTests();
    app::AppContext::reset();
}
