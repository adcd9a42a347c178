/*
 * Checks that a display can be reached, then opens the app's window and runs Qt's event loop;
 * without a display it exits with code 2.
 */
#include "app/AppWindow.h"
#include "platform/web/WebEngineSetup.h"

#include <QApplication>

#include <cstdio>

namespace {

// Qt aborts when it cannot reach a display; say so in one line instead.
bool displayAvailable()
{
#if defined(Q_OS_LINUX)
    // Platforms such as offscreen need no display server, so they pass without a look at the
    // display variables.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

} // namespace

int main(int argc, char** argv)
{
    if (!displayAvailable()) {
        std::fprintf(stderr, "brisloom: no display found (set QT_QPA_PLATFORM=offscreen to run headless)\n");
        return 2;
    }
    platform::WebEngineSetup::prepare();
    QApplication app(argc, argv);
    const app::AppWindow window;
    return app.exec();
}
