#include "app/view/component/control/BottomBar.h"

#include "app/ApplicationFacade.h"
#include "app/data/GlobalSet.h"
#include "app/view/CalendarPages.h"
#include "app/view/component/control/TopBar.h"
#include "app/view/component/edit/NoteShow.h"
#include "app/view/effect/GridsEffect.h"
#include "calendar/calendar/Grids.h"
#include "calendar/events/ControlEvent.h"
#include "calendar/events/EventDispatch.h"
#include "calendar/events/SelDateEvent.h"
#include "component/universal/button/BtnAdjustable.h"
#include "phone/interfaces/IListItem.h"
#include "phone/ui/PhWindow.h"
#include "platform/core/Make.h"
#include "platform/core/ScopedConnection.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tween.h"
#include "ui/controls/VlNumSel.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

using app::BottomBar;
using platform::Date;
using platform::Value;

namespace {

constexpr double kSlideMs = app::GridsEffect::SLIDE_TIME * 1000;

// The bottom bar at the foot of the home screen, over the calendar of 14 October 2026, its grid
// mediator registered as the app registers it.
class BottomBarTest : public CalendarPages
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CalendarPages::SetUp());
        openFile({{"2026-10-20-9-0", "2026-10-20-10-0", "周会"}});
        makeMediator();
        app::ApplicationFacade::getInstance().registerMediator(mediator);
        remakeBar();
        shownEnds = calendar::EventDispatch::getInstance().on(calendar::ControlEvent::GRID_SHOW_END,
                                                              [this](platform::Event&) {
                                                                  // The grids announce their own drawing too,
                                                                  // while the layer waits hidden.
                                                                  if (mediator->noteShow()->visible())
                                                                      ++gridShowEnds;
                                                              });
    }
    void TearDown() override
    {
        app::GlobalSet::getInstance().modeID.reset();
        shownEnds.disconnect();
        bar.reset();
        app::ApplicationFacade::getInstance().removeMediator(app::GridMediator::NAME);
        CalendarPages::TearDown();
    }

    // A bar as new, its wheels not yet made; a bar made before goes.
    void remakeBar()
    {
        if (bar)
            home->removeChild(*bar);
        bar = platform::make<BottomBar>();
        bar->setY(stage().stageHeight() - 60);
        home->addChild(bar);
        advance(300);
    }

    static Value days(const std::vector<int>& list)
    {
        Value array = Value::array();
        for (const int d : list)
            array.push(d);
        return array;
    }
    static std::vector<int> shownDays(const calendar::Grids& grids)
    {
        std::vector<int> list;
        const Value& shown = grids.showDate();
        for (int i = 0; shown.isArray() && i < shown.length(); ++i)
            list.push_back(shown.at(i).toInt32());
        return list;
    }

    QString display() const
    {
        return partText(QStringLiteral("_yearTxt")) + u'/' + partText(QStringLiteral("_monthTxt"));
    }
    QString partText(const QString& name) const
    {
        const auto content = partOf<platform::Container>(*bar, QStringLiteral("content"));
        return std::static_pointer_cast<platform::TextField>(content->getChildByName(name))->text();
    }
    void tapPart(const QString& name)
    {
        const auto content = partOf<platform::Container>(*bar, QStringLiteral("content"));
        tapOn(*content->getChildByName(name));
    }
    // The month of the grid on show, "2026-10".
    QString gridMonth() const { return day(mediator->grids()->selectDate()).left(7); }

    // Goes to the month without looking and lets the slide end.
    void showMonth(const Date& month)
    {
        bar->setingDate(month);
        advance(3 * kSlideMs);
        ASSERT_EQ(mediator->grids()->selectDate(), Date(month.fullYear(), month.month(), 1));
    }

    // Steps the clock to the end of both halves of a slide, noting each month the grid showed.
    QStringList monthsWhileSliding(double ms = 2 * kSlideMs + 100)
    {
        QStringList seen{gridMonth()};
        for (double t = 0; t < ms; t += 20) {
            advance(20);
            if (seen.last() != gridMonth())
                seen << gridMonth();
        }
        return seen;
    }

    // The rows of the wheel inside its mask, from the top, by their ids.
    std::vector<int> visibleRows(const ui::VlNumSel& wheel) const
    {
        std::vector<std::pair<double, int>> rows;
        for (const auto& child : wheel.children()) {
            const auto* row = dynamic_cast<const phone::IListItem*>(child.get());
            if (row && child->y() >= -1 && child->y() < wheel.height() - 1)
                rows.emplace_back(child->y(), row->data().get(QStringLiteral("id")).toInt32());
        }
        std::sort(rows.begin(), rows.end());
        std::vector<int> ids;
        for (const auto& [y, id] : rows)
            ids.push_back(id);
        return ids;
    }
    void tapRow(const ui::VlNumSel& wheel, int id)
    {
        for (const auto& child : wheel.children()) {
            const auto* row = dynamic_cast<const phone::IListItem*>(child.get());
            if (row && row->data().get(QStringLiteral("id")).toInt32() == id) {
                tapOn(*child);
                return;
            }
        }
        ADD_FAILURE() << "no row " << id;
    }
    bool windowShown() const { return bar->window() && bar->window()->stage() && bar->window()->visible(); }

    std::shared_ptr<BottomBar> bar;
    platform::ScopedConnection shownEnds;
    int gridShowEnds = 0;
};

TEST_F(BottomBarTest, ShowsTodaysMonthAcrossTheScreen)
{
    EXPECT_EQ(display(), "2026/10");
    const auto content = partOf<platform::Container>(*bar, QStringLiteral("content"));
    EXPECT_DOUBLE_EQ(content->x() * 2 + content->width(), stage().stageWidth()) << "centred";
    EXPECT_NEAR(bar->prevBtn()->getBounds(bar.get()).center().x(), 30, 0.5);
    EXPECT_NEAR(bar->nextBtn()->getBounds(bar.get()).center().x(), stage().stageWidth() - 30, 0.5);
    // There and back: the bars are laid out for the month that slid in.
    bar->nextDate();
    advance(3 * kSlideMs);
    bar->prevDate();
    advance(3 * kSlideMs);
    ASSERT_TRUE(mediator->noteShow()->barCanvas());
    EXPECT_EQ(mediator->noteShow()->barCanvas()->numChildren(), 1);
    ASSERT_TRUE(headless().screenshot(QStringLiteral("bottombar.png")));
}

// The display turns at once; the old month leaves to the side it goes, the new one comes in from the
// other, and the bars are laid out once it stands.
TEST_F(BottomBarTest, PagesByMonthAcrossYearEnds)
{
    struct Case
    {
        Date from;
        bool next;
        const char* display;
        const char* month;
    };
    for (const Case& c : std::initializer_list<Case>{{Date(2013, 11, 5), true, "2014/1", "2014-01"},
                                                     {Date(2014, 0, 20), false, "2013/12", "2013-12"},
                                                     {Date(2026, 9, 14), true, "2026/11", "2026-11"},
                                                     {Date(2026, 9, 14), false, "2026/9", "2026-09"}}) {
        SCOPED_TRACE(c.display);
        ASSERT_NO_FATAL_FAILURE(showMonth(c.from));
        const int ends = gridShowEnds;
        const auto old = mediator->grids();
        tapOn(c.next ? *bar->nextBtn() : *bar->prevBtn());
        EXPECT_EQ(display(), c.display) << "at once, before the slide";
        EXPECT_FALSE(mediator->noteShow()->visible());

        advance(kSlideMs / 2);
        EXPECT_EQ(mediator->grids(), old);
        EXPECT_TRUE(c.next ? old->x() < 0 : old->x() > 0) << old->x();
        advance(kSlideMs / 2 + 20);
        EXPECT_EQ(gridMonth(), c.month);
        EXPECT_EQ(old->parent(), nullptr);
        const double coming = mediator->grids()->x();
        EXPECT_TRUE(c.next ? coming > 0 : coming < 0) << coming;
        EXPECT_EQ(gridShowEnds, ends) << "not before the new month stands";

        advance(kSlideMs);
        EXPECT_EQ(mediator->grids()->x(), 0);
        EXPECT_TRUE(mediator->noteShow()->visible());
        EXPECT_EQ(gridShowEnds, ends + 1);
    }
}

// A swipe during a slide steps on from the month on display and takes the slide over; the buttons
// wait for the slide's end.
TEST_F(BottomBarTest, SlideTakenOverShowsOnlyTheLastMonth)
{
    ASSERT_NO_FATAL_FAILURE(showMonth(Date(2027, 2, 1)));
    const int ends = gridShowEnds;
    bar->nextDate();
    advance(kSlideMs / 2);
    tapOn(*bar->nextBtn());
    EXPECT_EQ(display(), "2027/4") << "the button does nothing during a slide";
    calendar::EventDispatch::getInstance().dispatchEvent(
        calendar::SelDateEvent(calendar::SelDateEvent::NEXT_DATE));
    EXPECT_EQ(display(), "2027/5");
    EXPECT_EQ(monthsWhileSliding(), QStringList({"2027-03", "2027-05"}));
    EXPECT_EQ(mediator->grids()->x(), 0);
    EXPECT_EQ(gridShowEnds, ends + 1) << "the overtaken slide's end is dropped";

    // Taken over while the new month slides in: that grid turns and leaves again.
    bar->nextDate();
    advance(kSlideMs + 100);
    ASSERT_EQ(gridMonth(), "2027-06");
    calendar::EventDispatch::getInstance().dispatchEvent(
        calendar::SelDateEvent(calendar::SelDateEvent::PREV_DATE));
    EXPECT_EQ(display(), "2027/5");
    EXPECT_EQ(monthsWhileSliding(), QStringList({"2027-06", "2027-05"}));
    EXPECT_EQ(mediator->grids()->x(), 0);
    EXPECT_TRUE(mediator->noteShow()->visible());
}

TEST_F(BottomBarTest, TodayGoesToTodaysMonth)
{
    // On show already: nothing moves.
    const auto october = mediator->grids();
    tapPart(QStringLiteral("today"));
    EXPECT_FALSE(platform::Tween::isTweening(october.get()));
    EXPECT_TRUE(mediator->noteShow()->visible());

    // From a later month it still comes in going forward.
    ASSERT_NO_FATAL_FAILURE(showMonth(Date(2027, 5, 1)));
    tapPart(QStringLiteral("today"));
    EXPECT_EQ(display(), "2026/10");
    advance(kSlideMs / 2);
    EXPECT_LT(mediator->grids()->x(), 0);
    advance(2 * kSlideMs);
    EXPECT_EQ(mediator->grids(), october) << "from the pool";

    // During a slide away from today's month "today" turns it back.
    bar->nextDate();
    advance(kSlideMs / 2);
    tapPart(QStringLiteral("today"));
    EXPECT_EQ(display(), "2026/10");
    EXPECT_EQ(monthsWhileSliding(), QStringList({"2026-10"}));
    EXPECT_EQ(mediator->grids()->x(), 0);
    EXPECT_TRUE(mediator->noteShow()->visible());
}

TEST_F(BottomBarTest, YearWheelCentresTheShownYearAndPicksAnother)
{
    tapPart(QStringLiteral("yearBg"));
    ASSERT_TRUE(windowShown());
    EXPECT_EQ(bar->window()->title(), BottomBar::YEAR_TITLE);
    const auto& wheel = *bar->yearList();
    const std::vector<int> rows = visibleRows(wheel);
    ASSERT_FALSE(rows.empty());
    ASSERT_EQ(rows.size() % 2, 1u);
    EXPECT_EQ(rows[rows.size() / 2], 2026) << "the current year stands in the middle row";
    ASSERT_TRUE(headless().screenshot(QStringLiteral("bottombar_year_wheel.png")));

    // The year on show closes the window and leaves the grid.
    const auto october = mediator->grids();
    tapRow(wheel, 2026);
    EXPECT_FALSE(windowShown());
    EXPECT_FALSE(platform::Tween::isTweening(october.get()));

    tapPart(QStringLiteral("yearBg"));
    ASSERT_TRUE(windowShown());
    // A drag turns the wheel and picks nothing.
    const QRectF wheelBox = wheel.getBounds(&stage());
    drag(wheelBox.center(), wheelBox.center() - QPointF(0, 150), 300);
    advance(3000);
    EXPECT_TRUE(windowShown());
    EXPECT_EQ(display(), "2026/10");
    ASSERT_NE(visibleRows(wheel), rows);
    const std::vector<int> turned = visibleRows(wheel);
    bar->window()->close();
    advance(600);
    tapPart(QStringLiteral("yearBg"));
    EXPECT_EQ(visibleRows(wheel), turned) << "kept, and re-shown as it was left";

    const int picked = visibleRows(wheel).back();
    tapRow(wheel, picked);
    EXPECT_FALSE(windowShown());
    EXPECT_EQ(display(), QStringLiteral("%1/10").arg(picked));
    advance(3 * kSlideMs);
    EXPECT_EQ(gridMonth(), QStringLiteral("%1-10").arg(picked));
}

// A year far from today is still on the wheel, in its middle row.
TEST_F(BottomBarTest, YearWheelReachesTheCalendarsRange)
{
    for (const int year : {1900, 1995, 2100}) {
        remakeBar();
        ASSERT_NO_FATAL_FAILURE(showMonth(Date(year, 4, 1)));
        tapPart(QStringLiteral("yearBg"));
        const std::vector<int> rows = visibleRows(*bar->yearList());
        ASSERT_FALSE(rows.empty()) << year;
        EXPECT_EQ(rows[rows.size() / 2], year);
        bar->window()->close();
        advance(600);
    }
}

TEST_F(BottomBarTest, MonthWheelAfterTheYearWheel)
{
    tapPart(QStringLiteral("yearBg"));
    bar->window()->close();
    advance(600);
    // Through the shown month, which lets the press pass to its chip.
    tapPart(QStringLiteral("_monthTxt"));
    ASSERT_TRUE(windowShown());
    EXPECT_EQ(bar->window()->title(), BottomBar::MONTH_TITLE);
    EXPECT_TRUE(bar->monthList()->visible());
    EXPECT_FALSE(bar->yearList()->visible());
    const std::vector<int> rows = visibleRows(*bar->monthList());
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[rows.size() / 2], 10);
    ASSERT_TRUE(headless().screenshot(QStringLiteral("bottombar_month_wheel.png")));

    tapRow(*bar->monthList(), 3);
    EXPECT_FALSE(windowShown());
    EXPECT_EQ(display(), "2026/3");
    advance(kSlideMs / 2);
    EXPECT_LT(mediator->grids()->x(), 0) << "a pick goes forward, whatever the direction in time";
    advance(2 * kSlideMs);
    EXPECT_EQ(gridMonth(), "2026-03");
}

// In the four-day view the steps move through the days of the grid's month and wrap at its ends.
TEST_F(BottomBarTest, FourDayStepsWrapInsideTheMonth)
{
    struct Case
    {
        Date month;
        std::vector<int> shown;
        bool next;
        std::vector<int> expected;
    };
    const std::initializer_list<Case> cases = {
        {Date(2026, 9, 1), {1, 2, 3, 4}, false, {28, 29, 30, 31}},
        {Date(2026, 8, 1), {1, 2, 3, 4}, false, {27, 28, 29, 30}},
        {Date(2027, 1, 1), {1, 2, 3, 4}, false, {25, 26, 27, 28}},
        {Date(2026, 9, 1), {3, 4, 5, 6}, false, {1, 2}},
        {Date(2026, 9, 1), {1, 2}, true, {3, 4, 5, 6}},
        {Date(2026, 9, 1), {25, 26, 27, 28}, true, {29, 30, 31}},
        {Date(2026, 8, 1), {27, 28, 29, 30}, true, {1, 2, 3, 4}},
        {Date(2026, 9, 1), {29, 30, 31}, true, {1, 2, 3, 4}},
        // Grids not used before, which list no days.
        {Date(2026, 10, 1), {}, true, {1, 2, 3, 4}},
        {Date(2027, 3, 1), {}, false, {27, 28, 29, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << day(c.month).toStdString() << (c.next ? " next" : " previous")
                                        << " from " << testing::PrintToString(c.shown));
        app::GlobalSet::getInstance().modeID.reset();
        ASSERT_NO_FATAL_FAILURE(showMonth(c.month));
        const auto grids = mediator->grids();
        if (!c.shown.empty())
            grids->setShowDate(days(c.shown));
        app::GlobalSet::getInstance().modeID = app::TopBar::FOUR_DATE;
        c.next ? bar->nextDate() : bar->prevDate();
        EXPECT_EQ(shownDays(*grids), c.expected);
        EXPECT_EQ(mediator->grids(), grids) << "the month stays";
        EXPECT_FALSE(platform::Tween::isTweening(grids.get()));
        EXPECT_EQ(display(), QStringLiteral("%1/%2").arg(c.month.fullYear()).arg(c.month.month() + 1));
        advance(600);
    }
}

} // namespace
