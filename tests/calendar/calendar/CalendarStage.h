/*
 * Gives each calendar test a known starting state and a readable record of what the calendar
 * announces. The constructor resets the app, loads the style sheet and fixes the time and grid
 * size; only then does it subscribe one handler to the listed event types. Tests act on the
 * calendar and compare log with the expected entries, clearing it when earlier events don't
 * matter.
 */
#pragma once

#include "app/data/GlobalSet.h"
#include "calendar/calendar/CalendarSetup.h"
#include "calendar/config/GetCSS.h"
#include "calendar/config/Global.h"
#include "calendar/events/EventDispatch.h"
#include "calendar/events/SelDateEvent.h"
#include "calendar/events/ShowDateEvent.h"
#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "platform/core/Event.h"
#include "platform/core/ScopedConnection.h"
#include "platform/io/Folders.h"
#include "support/AppReset.h"
#include "support/HeadlessStageFixture.h"
#include "support/WaitFor.h"

#include <QStringList>
#include <vector>

// A headless stage with the shipped calendar style sheet, the calendar sized to a W x H grid, now at
// a fixed local time, and a log of what the calendar sends on the bus.
class CalendarStage : public HeadlessStageFixture
{
protected:
    CalendarStage()
    {
        resetApp();
        EXPECT_TRUE(calendartest::loadCalendarStyle()) << "calendar style sheet";
        // Months count from 0, so this is 14 October 2026, 10:30.
        setNow(platform::Date(2026, 9, 14, 10, 30));
        setGridSize(480, 620);
        calendar::Global::getInstance().useJieqi = true;
        for (const QString& type :
             {QStringLiteral("selectDate"), QStringLiteral("prevDate"), QStringLiteral("nextDate"),
              QStringLiteral("selectedDate"), QStringLiteral("gridShowEnd"), QStringLiteral("gridRefresh"),
              QStringLiteral("showArea"), QStringLiteral("multiline"), QStringLiteral("unline")})
            m_heard.push_back(calendar::EventDispatch::getInstance().on(type, [this](platform::Event& e) {
                // The type opens the entry and dates are appended to it, so one event stays one
                // entry, such as "selectDate 2026-10-12..2026-10-13".
                log << e.type();
                // Without a start date the entry is the bare type; with one, the event must carry
                // an end date too.
                if (const auto* sel = dynamic_cast<calendar::SelDateEvent*>(&e); sel && sel->startDate())
                    log.last() += QStringLiteral(" %1..%2").arg(day(*sel->startDate()), day(*sel->endDate()));
                if (const auto* shown = dynamic_cast<calendar::ShowDateEvent*>(&e))
                    log.last() += QStringLiteral(" %1").arg(day(shown->selAry().value(0)));
            }));
    }
    ~CalendarStage() override
    {
        // The handlers write to log through this, so they are disconnected before the reset and
        // before log is destroyed.
        m_heard.clear();
        resetApp();
        platform::Folders::reset();
    }

    static void setNow(const platform::Date& now) { calendartest::setNow(now); }
    static void setGridSize(double width, double height) { calendartest::setGridSize(width, height); }
    static QString day(const platform::Date& d) { return calendartest::day(d); }

    QStringList log;

private:
    std::vector<platform::ScopedConnection> m_heard;
};
