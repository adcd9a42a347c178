#include "platform/web/WebEngineSetup.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

// Every test binary runs headless, in one fixed time zone, with Qt's event loop available.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "Asia/Shanghai");
    tzset();
    const QString runtimeDir = QDir::tempPath() + QStringLiteral("/brisloom-test-runtime");
    QDir().mkpath(runtimeDir);
    QFile::setPermissions(runtimeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtimeDir.toLocal8Bit());
    // Standard locations point into a test area, never at the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    platform::WebEngineSetup::prepare();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
