/*
 * Plays presses, moves and releases on a month grid and checks which single event each gesture
 * sends. A gesture is a tap, a swipe or a long press, told apart by how far the finger moves and
 * how long it stays, with the clock advanced by hand. Along the way the tests watch a pressed
 * cell's alpha and the selection overlays, and both must be back to normal when the gesture is
 * over. Points are stage coordinates worked out from column and row.
 */
#include "calendar/calendar/CalendarStage.h"
#include "calendar/calendar/Grid.h"
#include "calendar/calendar/Grids.h"
#include "platform/core/Make.h"

#include <gtest/gtest.h>

using calendar::Grid;
using calendar::Grids;
using platform::Date;

namespace {

// October 2026 on a grid at (0, 80): cells 68 x 118, the 1st on Thursday (column 3), Sep 28 … Nov 1.
class GridsTouchTest : public CalendarStage
{
protected:
    GridsTouchTest()
    {
        grid = platform::make<Grids>(Date(2026, 9, 1));
        grid->setY(80);
        stage().addChild(grid);
        // Drops the entries from building the month, so log holds only what the gestures send.
        log.clear();
    }

    // The stage point of a cell's centre, or dy below its top.
    QPointF at(int column, int row, double dy = 59) const
    {
        // The 80 is the grid's own y and the 30 the week title band. Column 0 of row 2, the 12th,
        // has its centre at (34, 80 + 30 + 236 + 59) = (34, 405).
        return {column * 68.0 + 34, 80 + 30 + row * 118.0 + dy};
    }
    void press(const QPointF& p) { headless().press(p.x(), p.y()); }
    void move(const QPointF& p) { headless().move(p.x(), p.y()); }
    void release(const QPointF& p) { headless().release(p.x(), p.y()); }
    // Moves in steps of at most 4 px, as a finger does.
    void slide(QPointF from, const QPointF& to)
    {
        // Ten equal moves that end exactly on the target. The starting point is not sent again, as
        // the finger is already there.
        const QPointF step = (to - from) / 10;
        for (int k = 1; k <= 10; ++k)
            move(from + step * k);
    }
    QStringList selected() const
    {
        QStringList names;
        // A cell's first child is its selection overlay. Names come in child order, not date
        // order, so callers sort them before comparing.
        for (const auto& child : grid->grids->children())
            if (std::static_pointer_cast<Grid>(child)->getChildAt(0)->visible())
                names << child->name();
        return names;
    }

    std::shared_ptr<Grids> grid;
};

// A tap is sent on release as a range from the pressed cell to the released one. Moving 4 px still
// counts as a tap, so slipping from x = 66 to 70 crosses the border at 68 and gives the 12th to
// the 13th.
TEST_F(GridsTouchTest, TapsSelectTheDayUnderTheFinger)
{
    struct
    {
        const char* what;
        QPointF press;
        QPointF release;
        double holdMs;
        QString sent;
    } cases[] = {
        {"a tap on the 12th", at(0, 2), at(0, 2), 0, "selectDate 2026-10-12..2026-10-12"},
        {"a tap on the 12th's day number", at(0, 2, 8) + QPointF(-27, 0), at(0, 2, 8) + QPointF(-27, 0), 0,
         "selectDate 2026-10-12..2026-10-12"},
        {"4 px and 300 ms", at(0, 2), at(0, 2) + QPointF(4, 0), 300, "selectDate 2026-10-12..2026-10-12"},
        {"slipped over the border", at(0, 2) + QPointF(32, 0), at(0, 2) + QPointF(36, 0), 0,
         "selectDate 2026-10-12..2026-10-13"},
        {"a leading day", at(1, 0), at(1, 0), 0, "selectDate 2026-09-29..2026-09-29"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        press(c.press);
        EXPECT_EQ(selected().size(), 1);
        advance(c.holdMs);
        move(c.release);
        release(c.release);
        EXPECT_EQ(log, QStringList({c.sent}));
        EXPECT_TRUE(selected().isEmpty());
        // Waits past the 500 ms of a long press, which the release must have called off.
        advance(600);
        EXPECT_EQ(log.size(), 1) << "no long press after the release";
        EXPECT_EQ(grid->cell("d12")->alpha(), 1);
    }
}

// Moving 6 px ends the tap while the finger is still down: the cell regains full alpha and its
// overlay goes before the release.
TEST_F(GridsTouchTest, APressedCellFadesUntilTheGestureEnds)
{
    press(at(0, 2));
    EXPECT_EQ(grid->cell("d12")->alpha(), 0.6);
    move(at(0, 2) + QPointF(6, 0));
    EXPECT_EQ(grid->cell("d12")->alpha(), 1);
    EXPECT_TRUE(selected().isEmpty());
    release(at(0, 2) + QPointF(6, 0));
}

// The direction comes from the net way between press and release. Going 40 px right and then to 20
// px left of the press counts as left, so it sends nextDate; a way straight down sends nextDate as
// well.
TEST_F(GridsTouchTest, SwipesPageByTheWayFromPressToRelease)
{
    struct
    {
        const char* what;
        QList<QPointF> path;
        QString sent;
    } cases[] = {
        {"30 px right", {at(3, 2), at(3, 2) + QPointF(30, 0)}, "prevDate"},
        {"30 px left", {at(3, 2), at(3, 2) + QPointF(-30, 0)}, "nextDate"},
        {"30 px straight down", {at(3, 2), at(3, 2) + QPointF(0, 30)}, "nextDate"},
        // The first move is already past the slip: the way still counts from the press.
        {"one jump of 8 px right", {at(3, 2), at(3, 2) + QPointF(8, 0)}, "prevDate"},
        {"right, then back past the press",
         {at(3, 2), at(3, 2) + QPointF(40, 0), at(3, 2) + QPointF(-20, 0)},
         "nextDate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        press(c.path.first());
        // This case makes a single move, because sliding would cross the slip limit in small steps
        // and not in one.
        if (QString(c.what).startsWith("one jump"))
            move(c.path[1]);
        else
            for (int k = 1; k < c.path.size(); ++k)
                slide(c.path[k - 1], c.path[k]);
        release(c.path.last());
        EXPECT_EQ(log, QStringList({c.sent}));
        EXPECT_EQ(grid->cell("d15")->alpha(), 1);
        advance(600);
        EXPECT_EQ(log.size(), 1);
    }
}

// The run always includes the pressed day and reaches to the day under the finger, in either
// direction, and shrinks when the finger comes back. Starts lie 20 px below the cell's top,
// because a long press in the top 15 px picks a single day instead.
TEST_F(GridsTouchTest, ALongPressAndADragSelectARunOfDaysEitherWay)
{
    struct
    {
        const char* what;
        QPointF start;
        QList<QPointF> path;
        QStringList overlays;
        QString sent;
    } cases[] = {
        {"3rd to 9th",
         at(5, 0, 20),
         {at(4, 1)},
         {"d3", "d4", "d5", "d6", "d7", "d8", "d9"},
         "selectDate 2026-10-03..2026-10-09"},
        {"3rd to 9th, then back to the 1st",
         at(5, 0, 20),
         {at(4, 1), at(3, 0)},
         {"d1", "d2", "d3"},
         "selectDate 2026-10-01..2026-10-03"},
        {"10th back onto a leading day",
         at(5, 1, 20),
         {at(1, 0)},
         {"d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9", "d10", "f2", "f3"},
         "selectDate 2026-09-29..2026-10-10"},
        {"a long press held still", at(5, 1, 20), {}, {"d10"}, "selectDate 2026-10-10..2026-10-10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        press(c.start);
        advance(500);
        // A pressed cell has alpha 0.6 and isn't found by point, so it must have its full alpha
        // back before the drag can find the day it started on.
        ASSERT_NE(grid->getGrid(0, 0, 0, grid->globalToLocal(c.start)), nullptr) << "the faded cell is back";
        QPointF from = c.start;
        for (const QPointF& to : c.path) {
            slide(from, to);
            from = to;
        }
        QStringList overlays = selected();
        overlays.sort();
        QStringList expected = c.overlays;
        expected.sort();
        EXPECT_EQ(overlays, expected);
        // While the finger drags, only the overlays change; the event waits for the release.
        EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
        release(from);
        EXPECT_EQ(log, QStringList({c.sent}));
        EXPECT_TRUE(selected().isEmpty());
    }
}

TEST_F(GridsTouchTest, ALongPressEndsWithoutASelectionOutsideTheCellsOrAtTheCellTop)
{
    // Released below the grid: the run is cleared and nothing is sent.
    press(at(5, 1, 20));
    advance(500);
    slide(at(5, 1, 20), at(5, 2));
    EXPECT_FALSE(selected().isEmpty());
    // The grid ends at 80 + 620 = 700, so y = 790 is below the last row.
    slide(at(5, 2), QPointF(374, 790));
    release(QPointF(374, 790));
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
    EXPECT_TRUE(selected().isEmpty());

    // Within the top 15 px of the cell, the long press picks the day alone and the release is spent.
    press(at(5, 0, 10));
    advance(500);
    // Here the event comes while the finger is still down, so the drag and release that follow
    // must add nothing.
    EXPECT_EQ(log, QStringList({"selectedDate 2026-10-03"}));
    EXPECT_TRUE(selected().isEmpty());
    slide(at(5, 0, 10), at(5, 1));
    release(at(5, 1));
    EXPECT_EQ(log.size(), 1);
}

// The release arrives while the grid is off the stage, so leaving the stage has to end the gesture
// itself. Otherwise the next press would meet a cell still faded or a run still open.
TEST_F(GridsTouchTest, AGridTakenOffTheStageMidGestureTakesPressesWhenBack)
{
    for (const double holdMs : {0.0, 500.0}) { // pressed, and ranging after a long press
        SCOPED_TRACE(holdMs);
        press(at(5, 1, 20));
        advance(holdMs);
        stage().removeChild(*grid);
        release(at(5, 1, 20));
        // Lets the long press time of the first case run out while the grid is off the stage; it
        // must not select anything.
        advance(600);
        stage().addChild(grid);
        EXPECT_TRUE(selected().isEmpty());
        EXPECT_EQ(grid->cell("d10")->alpha(), 1);
        log.clear();
        press(at(0, 2));
        release(at(0, 2));
        EXPECT_EQ(log, QStringList({"selectDate 2026-10-12..2026-10-12"}));
    }
}

TEST_F(GridsTouchTest, APressBesideTheCellsStartsNothing)
{
    for (const QPointF p :
         {QPointF(30, 95), QPointF(477, 400)}) { // the week titles, right of the last column
        press(p);
        // Held longer than a long press needs, so neither the timer nor the release may send
        // anything.
        advance(600);
        release(p);
    }
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
}

} // namespace
