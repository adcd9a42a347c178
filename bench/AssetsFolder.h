#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>

// The app folder that the build copies beside the app, or the one given with BRISLOOM_ASSETS=DIR.
inline QString assetsFolder()
{
    const QString given = qEnvironmentVariable("BRISLOOM_ASSETS");
    if (!given.isEmpty())
        return given;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../src/assets"));
}
