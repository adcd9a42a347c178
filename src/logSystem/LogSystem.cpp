/*
 * Passes static log calls on to the LogManager that the app context supplies at each call.
 */
#include "logSystem/LogSystem.h"

#include "app/AppContext.h"

namespace logSystem {

void LogSystem::info(const QString& msg, const QString& className, int level)
{
    logManager().addLog(msg, className, level);
}

LogManager& LogSystem::logManager()
{
    return app::AppContext::instance().get<LogManager>();
}

} // namespace logSystem
