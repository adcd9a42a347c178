/*
 * Puts a page test in front of a calendar whose time, cell size and notes are fixed, and reports
 * the screen it ends on as one line of text. A test calls openFile, then makeMediator, taps points
 * given by octoberDay, advances the clock and compares shown(). Notes and calendar settings live
 * in singletons, while the mediator belongs to the fixture and is dropped in TearDown.
 */
#pragma once

#include "app/view/GridMediator.h"
#include "app/view/component/PageFixture.h"
#include "app/view/component/edit/EditNote.h"
#include "app/view/component/edit/NoteList.h"
#include "calendar/calendar/CalendarSetup.h"
#include "calendar/calendar/Grid.h"
#include "calendar/config/Global.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "calendar/graphics/NoteBar.h"
#include "platform/core/Date.h"
#include "platform/core/Value.h"
#include "platform/display/Container.h"

#include <QStringList>
#include <memory>
#include <vector>

// The calendar side of the home screen on the shipped skins and calendar style, now 14 October 2026
// at 10:30, the grid 480 x 620 at y 80: cells 68 x 118, Monday first, the 1st a Thursday.
class CalendarPages : public PageFixture
{
protected:
    // Dates are dash-separated with the month from 1, and hour and minute may follow:
    // 2026-10-20-9-0 is 9:00 on 20 October. A start such as *-*-15 repeats on each 15th.
    struct Note
    {
        const char* start;
        const char* end;
        const char* title;
        quint32 color = 0x417A6B;
        const char* sort = "";
    };

    void SetUp() override
    {
        // A fatal failure in the base returns from the base's SetUp alone, so it is checked for
        // here to stop this one too.
        ASSERT_NO_FATAL_FAILURE(PageFixture::SetUp());
        ASSERT_TRUE(calendartest::loadCalendarStyle()) << "calendar style sheet";
        // platform::Date counts months from 0, so 9 is October.
        calendartest::setNow(platform::Date(2026, 9, 14, 10, 30));
        calendartest::setGridSize(480, 620);
        calendar::Global& global = calendar::Global::getInstance();
        global.useJieqi = true;
        global.setUseAnimate(false);
    }
    void TearDown() override
    {
        // Open pages get a second to close while the mediator still exists.
        history().toHome();
        advance(1000);
        mediator.reset();
    }

    // The notes in the given order, ids from 1.
    static void openFile(const std::vector<Note>& notes)
    {
        platform::Value map = calendar::XmlObj::createXML(QStringLiteral("file"));
        int id = 0;
        for (const Note& n : notes) {
            platform::Value r = platform::Value::object();
            // One counter gives the map key, the id text and the number i, so the three agree.
            const QString key = QString::number(++id);
            r.set(QStringLiteral("id"), key);
            r.set(QStringLiteral("i"), id);
            r.set(QStringLiteral("t"), QString::fromUtf8(n.title));
            r.set(QStringLiteral("s"), QString::fromUtf8(n.start));
            r.set(QStringLiteral("e"), QString::fromUtf8(n.end));
            r.set(QStringLiteral("col"), double(n.color));
            if (*n.sort)
                r.set(QStringLiteral("so"), QString::fromUtf8(n.sort));
            map.set(key, r);
        }
        calendar::DataManage::getInstance().setMainData(map);
    }

    // Must run before listed() or shown(), which use the mediator unchecked.
    void makeMediator()
    {
        mediator = std::make_shared<app::GridMediator>(home);
        advance(300);
    }

    // The centre of the cell of that October day, or dy below its top.
    static QPointF octoberDay(int day, double dy = 59)
    {
        // The 1st is three cells after Monday, so the 20th is slot 22: column 1, row 3. Its centre
        // is x 68 + 34 = 102, y 80 + 30 + 354 + 59 = 523.
        const int slot = day - 1 + 3;
        return {slot % 7 * 68.0 + 34, 80 + 30 + slot / 7 * 118.0 + dy};
    }
    void tapAt(const QPointF& p) { tap(p.x(), p.y()); }

    static QString day(const platform::Date& d) { return calendartest::day(d); }
    static QString day(const calendar::XmlObj::OptDate& d) { return d ? day(*d) : QStringLiteral("none"); }

    // The bars of the day list, by their titles.
    QStringList listed() const
    {
        QStringList titles;
        const auto page = mediator->noteList();
        if (!page || !page->barCanvas())
            return titles;
        // The cast is unchecked: the canvas must hold nothing but NoteBars.
        for (const auto& child : page->barCanvas()->children())
            titles << std::static_pointer_cast<calendar::NoteBar>(child)->title();
        return titles;
    }

    // What is on show: "home", "list <day>: <titles>", "editor <start>..<end> new|<title>".
    QString shown() const
    {
        // A page object is kept after it closes, so having one is not enough; onTop decides.
        if (const auto page = mediator->noteList(); page && onTop(*page))
            return QStringLiteral("list %1: %2").arg(day(page->header()->date()), listed().join(u','));
        if (const auto editor = mediator->viewNote(); editor && onTop(*editor)) {
            const auto& note = editor->xmlObj();
            return QStringLiteral("editor %1..%2 %3")
                .arg(day(editor->startDate()), day(editor->endDate()),
                     note ? note->title : QStringLiteral("new"));
        }
        return onTop(*home) ? QStringLiteral("home") : QStringLiteral("other");
    }

    std::shared_ptr<app::GridMediator> mediator;
};
