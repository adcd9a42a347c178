#include "app/BrisloomP.h"
#include "app/data/NetPath.h"
#include "platform/core/Make.h"
#include "platform/display/Stage.h"
#include "platform/host/StageHost.h"
#include "platform/io/Folders.h"
#include "platform/web/WebEngineSetup.h"

#include <QApplication>

#include <cstdio>

namespace {

// Qt aborts when it cannot reach a display; say so in one line instead.
bool displayAvailable()
{
#if defined(Q_OS_LINUX)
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
    QApplication::setApplicationName(QStringLiteral("brisloom"));
    QApplication::setApplicationVersion(QStringLiteral(BRISLOOM_VERSION));
    platform::Folders::applyArguments(QApplication::arguments());
    app::NetPath::applyArguments(QApplication::arguments());
    auto stage = platform::make<platform::Stage>();
    platform::StageHost window(stage);
    window.resize(480, 800);
    window.show();
    // The stage has the window's size before the document class looks at it.
    stage->addChild(platform::make<app::BrisloomP>());
    return app.exec();
}
