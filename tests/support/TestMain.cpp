#include "platform/web/WebEngineSetup.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#if defined(__SANITIZE_ADDRESS__)
// Qt WebEngine's own library frees with a mismatched size when a page goes, and it and fontconfig keep
// allocations for the process; neither is our code.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6WebEngineCore\nleak:libfontconfig\n";
}
#endif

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
    // Standard locations point into a test area of this process alone: test binaries run side by
    // side, and the app writes note files and its store wherever no test chose folders.
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/brisloom-test-home-XXXXXX"));
    qputenv("HOME", home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    platform::WebEngineSetup::prepare();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
