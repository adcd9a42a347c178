#pragma once

#include "app/data/GlobalSet.h"
#include "calendar/config/GetCSS.h"
#include "calendar/config/Global.h"
#include "platform/core/Event.h"
#include "platform/core/ScopedConnection.h"
#include "platform/io/Folders.h"

#include <QCoreApplication>
#include <QGuiApplication>

// The offscreen application, the shipped calendar style sheet and a phone screen of the given size, as
// the app sets them up before its first grid. The application and the sheet are made once.
inline void setUpCalendarScreen(int screenWidth, int screenHeight)
{
    static int argc = 1;
    static char name[] = "CalendarBench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit Qt's thread storage may be gone before a static application is.
    static QGuiApplication* const app = new QGuiApplication(argc, argv);
    (void)app;
    static const bool sheetLoaded = [] {
        platform::Folders::setInstallFolder(QStringLiteral(BRISLOOM_ASSETS_DIR));
        bool loaded = false;
        calendar::GetCSS& css = calendar::GetCSS::getInstance();
        const platform::ScopedConnection done =
            css.on(platform::Event::COMPLETE, [&](platform::Event&) { loaded = true; });
        css.setCssPath(QStringLiteral("face/default/dvokaStyle.css"));
        while (!loaded)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        return true;
    }();
    (void)sheetLoaded;
    app::GlobalSet& globalSet = app::GlobalSet::getInstance();
    globalSet.sizeScale = 1;
    globalSet.canvasY = 80;
    globalSet.setScale(unsigned(screenWidth));
    calendar::Global& global = calendar::Global::getInstance();
    global.setAreaWid(screenWidth + 40);
    global.areaHei = screenHeight - globalSet.canvasY;
}
