#pragma once

#include "platform/testing/ScriptRunner.h"

#include <QString>
#include <QTextStream>
#include <optional>

// Runs a driver script against the headless stage, as the driver would; what it prints is dropped.
inline std::optional<platform::ScriptError> runScript(platform::HeadlessStage& stage, QString script)
{
    QString output;
    QTextStream in(&script);
    QTextStream out(&output);
    return platform::ScriptRunner(stage, out).run(in);
}
