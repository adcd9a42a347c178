/*
 * Drives timed and posted calls by hand and compares the order and times at which they ran. The
 * fixture switches the clock to virtual time, where advancing it runs the timed calls that fall
 * due; posted calls wait for the Qt event loop instead. Calls write to a shared log that each test
 * reads afterwards. The fixture restores real time when a test ends, and the last test relies on
 * that to run against the real loop.
 */
#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "platform/core/DelayedCall.h"
#include "platform/core/Error.h"
#include "platform/core/Trace.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <string>
#include <vector>

using namespace platform;

namespace {

using Log = std::vector<std::string>;

class VirtualClockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::useVirtual();
        // Times are logged relative to this, so no test depends on the value virtual time begins
        // with.
        start = Clock::now();
    }
    void TearDown() override { Clock::useReal(); }

    // Schedules a call that logs its name and the clock time it saw, relative to the start.
    DelayedCall logAt(double delay, const QString& name)
    {
        // A call named a1 with a delay of 10 logs "a1@10". The handle may be dropped without
        // cancelling the call.
        return callLater(delay, [this, name] {
            log.push_back((QStringLiteral("%1@%2").arg(name).arg(Clock::now() - start)).toStdString());
        });
    }

    double start = 0;
    Log log;
};

TEST_F(VirtualClockTest, TimedCallsRunInDueOrderEachAtItsOwnTime)
{
    logAt(30, QStringLiteral("c"));
    logAt(10, QStringLiteral("a1"));
    logAt(20, QStringLiteral("b"));
    logAt(10, QStringLiteral("a2"));
    logAt(-5, QStringLiteral("now"));

    // The negative delay counts as due at once and logs 0. The calls a1 and a2 share a due time
    // and keep the order they were scheduled in, while c at 30 stays pending.
    Clock::advance(25);
    EXPECT_EQ(log, Log({"now@0", "a1@10", "a2@10", "b@20"}));
    EXPECT_EQ(Clock::now() - start, 25);

    Clock::advance(5);
    EXPECT_EQ(log.back(), "c@30");
}

TEST_F(VirtualClockTest, CallsScheduledDuringAnAdvanceRunInItWhenDue)
{
    logAt(12, QStringLiteral("fixed"));
    // The parent runs at 10, so its calls fall due at 10, 15 and 60. The first two lie within the
    // advance to 20 and are merged with the call fixed at 12.
    callLater(10, [this] {
        log.push_back("parent");
        logAt(0, QStringLiteral("zero"));
        logAt(5, QStringLiteral("child"));
        logAt(50, QStringLiteral("beyond"));
    });

    Clock::advance(20);
    EXPECT_EQ(log, Log({"parent", "zero@10", "fixed@12", "child@15"}));
    // This ends exactly at 60, which shows that a call due at the end of an advance is included.
    Clock::advance(40);
    EXPECT_EQ(log.back(), "beyond@60");
}

TEST_F(VirtualClockTest, HandlesCancelButDoNotOwnTheirCall)
{
    DelayedCall cancelled = logAt(10, QStringLiteral("cancelled"));
    DelayedCall kept = logAt(10, QStringLiteral("kept"));
    logAt(10, QStringLiteral("dropped"));
    EXPECT_TRUE(cancelled.pending());
    cancelled.cancel();
    EXPECT_FALSE(cancelled.pending());
    EXPECT_TRUE(kept.pending());

    Clock::advance(10);
    EXPECT_EQ(log, Log({"kept@10", "dropped@10"}));
    EXPECT_FALSE(kept.pending());
    // Cancelling a call that has already run must do no harm.
    kept.cancel();

    DelayedCall inert;
    EXPECT_FALSE(inert.pending());
    inert.cancel();
}

TEST_F(VirtualClockTest, AThrownErrorIsTracedAndTheSchedulerGoesOn)
{
    TraceCapture trace;
    callLater(5, [] { throw Error(QStringLiteral("missing symbol AlertFace")); });
    logAt(6, QStringLiteral("next"));

    Clock::advance(10);
    // The error is caught and traced as one line, so it neither leaves advance nor stops the call
    // due at 6.
    ASSERT_EQ(trace.lines().size(), 1);
    EXPECT_EQ(trace.lines().first().toStdString(), "Error: missing symbol AlertFace");
    EXPECT_EQ(log, Log({"next@6"}));
}

TEST_F(VirtualClockTest, CallSoonRunsOnALaterTurnOfTheEventLoop)
{
    bool inner = false;
    DelayedCall outer = callSoon([&] {
        log.push_back("outer");
        callSoon([&] { inner = true; });
        EXPECT_FALSE(inner);
    });
    DelayedCall cancelled = callSoon([&] { log.push_back("cancelled"); });
    cancelled.cancel();
    EXPECT_TRUE(outer.pending());
    EXPECT_TRUE(log.empty());

    // The clock does not run posted calls; the event loop does.
    Clock::advance(100);
    EXPECT_TRUE(log.empty());
    QCoreApplication::processEvents();
    // The inner call is posted while the outer one runs, so a second pass gives it its own turn.
    QCoreApplication::processEvents();
    EXPECT_EQ(log, Log({"outer"}));
    EXPECT_TRUE(inner);
    EXPECT_FALSE(outer.pending());
}

TEST_F(VirtualClockTest, WallTimeMovesWithVirtualTime)
{
    const double wall = Date(2026, 11, 26, 9, 31, 4).time();
    Clock::setWallTime(wall);
    EXPECT_EQ(Clock::wallNow(), wall);
    Clock::advance(86400000);
    EXPECT_EQ(Clock::wallNow(), wall + 86400000);
    // A default Date reads the wall clock: one day, 86400000 ms, after 26 December is the 27th.
    EXPECT_EQ(Date().date(), 27);
}

TEST_F(VirtualClockTest, SwitchingModesNeverTurnsTimeBack)
{
    // Moves virtual time an hour ahead, so that returning to real time would step back if the
    // clock did not carry the lead over.
    Clock::advance(3600000);
    const double later = Clock::now();
    Clock::useReal();
    EXPECT_FALSE(Clock::isVirtual());
    EXPECT_GE(Clock::now(), later);
    Clock::useVirtual();
    EXPECT_GE(Clock::now(), later);
}

TEST(RealClockTest, TheEventLoopRunsDueCalls)
{
    ASSERT_FALSE(Clock::isVirtual());
    Log log;
    // The longer delay is scheduled first, so the log proves ordering by due time.
    callLater(1, [&] { log.push_back("second"); });
    callLater(0, [&] { log.push_back("first"); });
    EXPECT_TRUE(log.empty());

    // Polls the loop (no sleeping) until the calls fall due.
    QElapsedTimer waited;
    waited.start();
    // The limit of 5000 ms turns a loop that runs nothing into a failed check rather than a hang.
    while (log.size() < 2 && waited.elapsed() < 5000)
        QCoreApplication::processEvents();
    EXPECT_EQ(log, Log({"first", "second"}));
}

} // namespace
