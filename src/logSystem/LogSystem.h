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
    // A new manager with its defaults, placed in the documents folder as it is set now.
    static void resetForTests();
};

} // namespace logSystem
