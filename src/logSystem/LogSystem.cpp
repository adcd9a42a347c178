#include "logSystem/LogSystem.h"

namespace logSystem {

namespace {

LogManager& manager()
{
    static LogManager instance;
    return instance;
}

} // namespace

void LogSystem::info(const QString& msg, const QString& className, int level)
{
    manager().addLog(msg, className, level);
}

LogManager& LogSystem::logManager()
{
    return manager();
}

void LogSystem::resetForTests()
{
    manager() = LogManager();
}

} // namespace logSystem
