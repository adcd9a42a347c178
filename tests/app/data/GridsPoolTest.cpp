/*
 * Drives GridsPool on the test clock to check that it stores one grid per month and builds the
 * neighbouring months while idle. A push starts a wait of 2000; the month before is then built,
 * and the month after 1000 later. Lookups restart the wait.
 */
#include "app/data/GridsPool.h"

#include "calendar/calendar/CalendarStage.h"
#include "calendar/calendar/Grids.h"
#include "platform/core/Trace.h"

#include <gtest/gtest.h>

using app::GridsPool;
using platform::Date;

namespace {

class GridsPoolTest : public CalendarStage
{
protected:
    QStringList keys() const { return pool.data.keys(); }

    GridsPool pool;
};

TEST_F(GridsPoolTest, KeepsOneGridPerMonth)
{
    // Months count from zero, so 9 is October. The key leaves out the day, which is why the 3rd is
    // refused and the 30th finds the same grid.
    const auto first = pool.createGrids(Date(2026, 9, 14));
    EXPECT_TRUE(pool.push(first));
    EXPECT_FALSE(pool.push(pool.createGrids(Date(2026, 9, 3))));
    EXPECT_EQ(pool.getData(Date(2026, 9, 30)), first);
    EXPECT_EQ(pool.getData(Date(2026, 10, 1)), nullptr);
    EXPECT_EQ(keys(), QStringList({"2026:9"}));
    EXPECT_EQ(first->parent(), nullptr) << "made off the stage";
}

TEST_F(GridsPoolTest, PreBuildsTheMonthBeforeThenTheMonthAfterAcrossTheYear)
{
    pool.push(pool.createGrids(Date(2027, 0, 10)));
    log.clear();
    advance(1999);
    EXPECT_EQ(keys(), QStringList({"2027:0"}));
    advance(1);
    EXPECT_EQ(keys(), QStringList({"2026:11", "2027:0"}));
    EXPECT_EQ(log.count("gridShowEnd"), 1) << "a grid built off the stage draws like any other";
    advance(999);
    EXPECT_EQ(keys().size(), 2);
    advance(1);
    EXPECT_EQ(keys(), QStringList({"2026:11", "2027:0", "2027:1"}));
    advance(5000);
    EXPECT_EQ(keys().size(), 3);

    // After the end a push starts the wait once more, and the step finds nothing left to build.
    pool.push(pool.createGrids(Date(2027, 5, 1)));
    advance(5000);
    EXPECT_EQ(keys(), QStringList({"2026:11", "2027:0", "2027:1", "2027:5"}));
}

TEST_F(GridsPoolTest, LookupsPutThePreBuildOff)
{
    pool.push(pool.createGrids(Date(2026, 9, 14)));
    advance(1500);
    // This lookup misses and the next one hits; both restart the wait, so the build comes at 3000
    // + 2000 = 5000.
    pool.getData(Date(2026, 10, 1));
    advance(1500);
    pool.getData(Date(2026, 9, 1));
    advance(1999);
    EXPECT_EQ(keys().size(), 1);
    advance(1);
    EXPECT_EQ(keys(), QStringList({"2026:8", "2026:9"}));
}

TEST_F(GridsPoolTest, AMonthStoredAlreadyIsTracedAndTheNextIsBuiltInTheSameStep)
{
    platform::TraceCapture trace;
    pool.push(pool.createGrids(Date(2026, 9, 14)));
    // September fills the slot before October, so the first step goes straight on to 2026:10.
    pool.push(pool.createGrids(Date(2026, 8, 14)));
    advance(2000);
    EXPECT_EQ(keys(), QStringList({"2026:10", "2026:8", "2026:9"}));
    EXPECT_TRUE(trace.lines().contains("已有 8")) << trace.lines().join(" | ").toStdString();
    advance(1000);
    EXPECT_EQ(keys().size(), 3);
}

} // namespace
