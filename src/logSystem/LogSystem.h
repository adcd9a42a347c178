#pragma once

#include "logSystem/LogManager.h"

#include <QString>

namespace logSystem {

// The log's static entry. className names the writer: "calendar::DataManage".
class LogSystem
{
public:
    static void info(const QString& msg, const QString& className, int level = 5);
    static LogManager& logManager();
};

} // namespace logSystem
