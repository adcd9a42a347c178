#pragma once

#include "calendar/config/GetCSS.h"
#include "calendar/config/Global.h"
#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "platform/core/Event.h"
#include "platform/core/ScopedConnection.h"
#include "platform/io/Folders.h"
#include "support/WaitFor.h"

#include <QString>

// The calendar as its tests find it: the shipped style sheet, now at a fixed local time, the grid at
// a given size; and dates written as the tests compare them.
namespace calendartest {

// From the app folder, as the start-up loads it; false when it never arrived.
inline bool loadCalendarStyle()
{
    platform::Folders::setInstallFolder(QStringLiteral(BRISLOOM_ASSETS_DIR));
    calendar::GetCSS& css = calendar::GetCSS::getInstance();
    bool loaded = false;
    const platform::ScopedConnection done =
        css.on(platform::Event::COMPLETE, [&](platform::Event&) { loaded = true; });
    css.setCssPath(QStringLiteral("face/default/dvokaStyle.css"));
    return waitFor([&] { return loaded; });
}

inline void setNow(const platform::Date& now)
{
    platform::Clock::setWallTime(now.time());
}

inline void setGridSize(double width, double height)
{
    calendar::Global& global = calendar::Global::getInstance();
    global.setAreaWid(width + 40);
    global.areaHei = height + global.dateBtnHei;
}

// "2026-10-05"; midnight is left out, any other time is shown.
inline QString day(const platform::Date& d)
{
    QString text = QStringLiteral("%1-%2-%3")
                       .arg(d.fullYear())
                       .arg(d.month() + 1, 2, 10, QChar(u'0'))
                       .arg(d.date(), 2, 10, QChar(u'0'));
    if (d.hours() || d.minutes())
        text += QStringLiteral("T%1:%2").arg(d.hours()).arg(d.minutes());
    return text;
}

} // namespace calendartest
