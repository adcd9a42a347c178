#include "app/view/GridMediator.h"

#include "CalendarPages.h"
#include "app/view/component/edit/NoteShow.h"
#include "calendar/calendar/Grid.h"
#include "calendar/calendar/Grids.h"
#include "calendar/events/ControlEvent.h"
#include "calendar/events/EventDispatch.h"
#include "calendar/events/SelDateEvent.h"
#include "support/ValueBuilders.h"

#include <gtest/gtest.h>

#include <functional>

using calendar::Grids;
using platform::Date;

namespace {

class GridMediatorTest : public CalendarPages
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CalendarPages::SetUp());
        openFile({
            {"2026-10-20-9-0", "2026-10-20-10-0", "周会"},
            {"2026-10-20-12-0", "2026-10-20-12-30", "午饭"},
            {"2026-10-7", "2026-10-7", "体检"},
            {"2026-10-21", "2026-10-23", "出差"},
            {"*-*-15", "2026-1-1", "还款"},
            {"*-*-20", "2026-1-1-18-0", "发工资"},
        });
        makeMediator();
    }

    void longPressRange(const QPointF& from, const QPointF& to)
    {
        headless().press(from.x(), from.y());
        advance(Grids::kLongPressMs);
        const QPointF step = (to - from) / 10;
        for (int k = 1; k <= 10; ++k)
            headless().move(from.x() + step.x() * k, from.y() + step.y() * k);
        headless().release(to.x(), to.y());
    }
    void backHome()
    {
        history().toHome();
        advance(1000);
    }
};

TEST_F(GridMediatorTest, BuildsTodaysMonthUnderTheLayerAndFollowsMonthChanges)
{
    const auto first = mediator->grids();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->selectDate(), Date(2026, 9, 1));
    EXPECT_EQ(calendar::Global::getInstance().cGrid(), first);
    EXPECT_EQ(first->y(), 80);
    EXPECT_EQ(mediator->noteShow()->y(), 80);
    EXPECT_LT(home->getChildIndex(*first), home->getChildIndex(*mediator->noteShow()));
    EXPECT_EQ(mediator->pool().getData(Date(2026, 9, 1)), first) << "the first grid is pooled at once";

    mediator->changeGrids(false);
    const auto november = mediator->grids();
    EXPECT_EQ(november->selectDate(), Date(2026, 10, 1));
    EXPECT_EQ(calendar::Global::getInstance().cGrid(), november);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(november->parent(), home.get());
    EXPECT_EQ(home->getChildIndex(*november), 0);
    EXPECT_EQ(november->y(), 80);

    mediator->changeGrids(true);
    EXPECT_EQ(mediator->grids(), first) << "sliding back takes the pooled grid";
    EXPECT_EQ(mediator->pool().getData(Date(2026, 10, 1)), november);

    mediator->changeGrids(false, Date(2027, 2, 10));
    EXPECT_EQ(mediator->grids()->selectDate(), Date(2027, 2, 1));
}

// Which screen a gesture on the grid leads to, and with what; every case starts from the home screen
// and leaves the pages made by an earlier case to be shown again.
// The grid a slide brings in is laid beside the screen before the old one leaves, below the rest, and is
// the very grid the change then shows; one prepared for another month goes back to the pool, and the
// month on show gets no second grid.
TEST_F(GridMediatorTest, APreparedGridIsTheOneTheChangeShows)
{
    const auto october = mediator->grids();
    mediator->prepareGrids(false, Date(2026, 10, 1), 530);
    const auto november = std::dynamic_pointer_cast<Grids>(home->getChildAt(0));
    ASSERT_TRUE(november);
    EXPECT_EQ(november->selectDate(), Date(2026, 10, 1));
    EXPECT_EQ(november->parent(), home.get());
    EXPECT_EQ(home->getChildIndex(*november), 0);
    EXPECT_EQ(november->x(), 530);
    EXPECT_EQ(november->y(), october->y());
    EXPECT_TRUE(november->cacheAsBitmap()) << "its picture is what the slide moves";
    EXPECT_EQ(mediator->grids(), october) << "the month on show stays until the change";

    // A slide taken over: the grid prepared first goes back to the pool, off the screen.
    mediator->prepareGrids(false, Date(2027, 2, 1), 530);
    EXPECT_EQ(november->parent(), nullptr);
    EXPECT_EQ(mediator->pool().getData(Date(2026, 10, 1)), november);
    const auto march = home->getChildAt(0);
    mediator->changeGrids(false, Date(2027, 2, 1));
    EXPECT_EQ(mediator->grids(), march);
    EXPECT_EQ(mediator->grids()->selectDate(), Date(2027, 2, 1));
    EXPECT_EQ(october->parent(), nullptr);

    const int children = home->numChildren();
    mediator->prepareGrids(false, Date(2027, 2, 20), -530);
    EXPECT_EQ(home->numChildren(), children) << "the month on show needs no other grid";
    EXPECT_EQ(mediator->grids()->x(), 530) << "nor is it moved";

    // Prepared and then changed to without a date: the month after the one on show.
    mediator->prepareGrids(false, std::nullopt, 530);
    const auto april = home->getChildAt(0);
    mediator->changeGrids(false);
    EXPECT_EQ(mediator->grids(), april);
    EXPECT_EQ(april->parent(), home.get());
    EXPECT_EQ(mediator->grids()->selectDate(), Date(2027, 3, 1));
}

TEST_F(GridMediatorTest, AChoiceOnTheGridOpensTheDayListOrTheEditor)
{
    struct Case
    {
        const char* what;
        std::function<void()> gesture;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"a day without notes", [&] { tapAt(octoberDay(26)); }, "editor 2026-10-26..2026-10-26 new"},
        {"a day with one note", [&] { tapAt(octoberDay(7)); }, "list 2026-10-07: 体检"},
        // The day index keeps the note stored last at its front.
        {"stored notes first, then the repeats", [&] { tapAt(octoberDay(20)); },
         "list 2026-10-20: 午饭,周会,发工资"},
        {"the same day again", [&] { tapAt(octoberDay(20)); }, "list 2026-10-20: 午饭,周会,发工资"},
        {"a repeat occurrence alone", [&] { tapAt(octoberDay(15)); }, "list 2026-10-15: 还款"},
        {"the second day of a note begun the day before", [&] { tapAt(octoberDay(22)); },
         "editor 2026-10-22..2026-10-22 new"},
        {"a long press released where it began", [&] { longPressRange(octoberDay(7, 40), octoberDay(7, 40)); },
         "list 2026-10-07: 体检"},
        {"a long-press range forwards", [&] { longPressRange(octoberDay(7, 40), octoberDay(9)); },
         "editor 2026-10-07..2026-10-09 new"},
        {"a long-press range backwards", [&] { longPressRange(octoberDay(20, 40), octoberDay(19)); },
         "editor 2026-10-19..2026-10-20 new"},
        {"list mode's add button",
         [&] {
             calendar::EventDispatch::getInstance().dispatchEvent(calendar::SelDateEvent(
                 calendar::SelDateEvent::SELECT_DATE, Date(2026, 9, 20), Date(2026, 9, 20), true));
         },
         "editor 2026-10-20..2026-10-20 new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.gesture();
        advance(600);
        EXPECT_EQ(shown(), c.expected);
        backHome();
        EXPECT_EQ(shown(), "home");
    }
}

TEST_F(GridMediatorTest, ADayOfAFarMonthListsTheRepeatsThatItsGridShows)
{
    mediator->changeGrids(false, Date(2027, 2, 1));
    advance(300);
    // March 2027 begins on a Monday: the 15th is in column 0 of row 2.
    tapAt({34, 80 + 30 + 2 * 118.0 + 59});
    advance(600);
    EXPECT_EQ(shown(), "list 2027-03-15: 还款");
    const auto page = mediator->noteList();
    const auto bar = std::static_pointer_cast<calendar::NoteBar>(page->barCanvas()->getChildAt(0));
    EXPECT_EQ(day(bar->xmlObj()->startDate), "2027-03-15");
}

// In the four-day view the layer takes the taps: a bar opens its note, the rest of a day a new one.
TEST_F(GridMediatorTest, TheFourDayViewOpensTheEditorAtOnce)
{
    mediator->grids()->setShowDate(arrayOf({20, 21, 22, 23}));
    advance(600);
    ASSERT_TRUE(mediator->grids()->isFourDate);
    const auto cell = mediator->grids()->getGrid(2026, 9, 20);
    ASSERT_TRUE(cell);
    const QRectF box = cell->getBounds(&stage());
    tapAt({box.center().x(), box.bottom() - 10});
    advance(600);
    EXPECT_EQ(shown(), "editor 2026-10-20..2026-10-20 new") << "even on a day with notes";
    backHome();

    std::shared_ptr<calendar::NoteBar> meeting;
    for (const auto& child : mediator->noteShow()->barCanvas()->children()) {
        const auto bar = std::static_pointer_cast<calendar::NoteBar>(child);
        if (bar->title() == "周会")
            meeting = bar;
    }
    ASSERT_TRUE(meeting);
    tapOn(*meeting);
    advance(600);
    EXPECT_EQ(shown(), "editor 2026-10-20T9:0..2026-10-20T10:0 周会");
}

// In month mode the layer lets taps through: a tap on a cell's ".." marker lists every note of the
// day, also those without room on the grid.
TEST_F(GridMediatorTest, ATapOnAMoreMarkerListsTheWholeDay)
{
    std::vector<Note> many;
    const char* titles[] = {"一", "二", "三", "四", "五", "六", "七", "八"};
    for (const char* title : titles)
        many.push_back({"2026-10-8", "2026-10-8", title});
    openFile(many);
    calendar::EventDispatch::getInstance().dispatchEvent(
        calendar::ControlEvent(calendar::ControlEvent::GRID_SHOW_END, false));
    ASSERT_TRUE(mediator->noteShow()->moreBut());
    std::shared_ptr<calendar::NoteBar> marker;
    for (const auto& child : mediator->noteShow()->barCanvas()->children()) {
        const auto bar = std::static_pointer_cast<calendar::NoteBar>(child);
        if (bar->isMore())
            marker = bar;
    }
    ASSERT_TRUE(marker);
    tapOn(*marker);
    advance(600);
    EXPECT_EQ(shown(), "list 2026-10-08: 八,七,六,五,四,三,二,一");
}

} // namespace
