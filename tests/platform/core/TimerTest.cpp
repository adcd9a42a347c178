/*
 * Checks a repeating timer against a virtual clock, so expected event times are exact and a test
 * takes no real waiting. The fixture switches to virtual time before each test and back to real
 * time after it. Tests start a timer, move the clock forward by hand, and then look at the logged
 * events or at the timer's count and running state. Logged times are relative to the start of the
 * test, so they keep adding up across several advances within one test.
 */
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/Timer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Log = std::vector<std::string>;

class TimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The switch comes before the reading: a start taken from the real clock could not be
        // compared with virtual times logged later.
        Clock::useVirtual();
        start = Clock::now();
    }
    void TearDown() override { Clock::useReal(); }

    // Logs every event of the timer as "type count@time".
    void watch(Timer& timer)
    {
        // The count and the time are read inside the listener, so an entry shows the state at the
        // moment of the event, not after the whole advance.
        for (const QString& type : {Event::TIMER, Event::TIMER_COMPLETE})
            timer.on(type, [this, &timer](Event& event) {
                log.push_back((QStringLiteral("%1 %2@%3")
                                   .arg(event.type())
                                   .arg(timer.currentCount())
                                   .arg(Clock::now() - start))
                                  .toStdString());
            });
    }

    double start = 0;
    Log log;
};

TEST_F(TimerTest, RepeatsThenCompletes)
{
    Timer timer(100, 3);
    watch(timer);
    EXPECT_FALSE(timer.running());
    timer.start();
    EXPECT_TRUE(timer.running());

    // One advance spans far more than three delays. The timer has to stop by itself at 300 and
    // send its completion at the same time as the third tick.
    Clock::advance(1000);
    EXPECT_EQ(log, Log({"timer 1@100", "timer 2@200", "timer 3@300", "timerComplete 3@300"}));
    EXPECT_FALSE(timer.running());
}

TEST_F(TimerTest, StopResetAndRestart)
{
    Timer timer(100);
    watch(timer);
    timer.start();
    timer.start(); // already running: no second schedule
    // Ticks fall at 100 and 200. The stop at 250 leaves the wait for 300 unfinished, and the next
    // advance shows that it was dropped.
    Clock::advance(250);
    timer.stop();
    Clock::advance(1000);
    EXPECT_EQ(log, Log({"timer 1@100", "timer 2@200"}));

    // Restarting keeps the count and waits a whole delay from now.
    timer.start();
    // The clock stands at 250 + 1000 = 1250, so a whole delay ends at 1350. The 50 already waited
    // before the stop does not count.
    Clock::advance(100);
    EXPECT_EQ(log.back(), "timer 3@1350");

    timer.reset();
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(timer.currentCount(), 0);
    timer.start();
    // Reset happened at 1350 and cleared the count, so the next tick is number 1 at 1450.
    Clock::advance(100);
    EXPECT_EQ(log.back(), "timer 1@1450");
}

TEST_F(TimerTest, DelayChanges)
{
    Timer timer(100, 2);
    watch(timer);
    timer.start();
    Clock::advance(100);
    // Running: the current wait starts again with the new delay.
    Clock::advance(50);
    // At 150 half of the second wait has passed. The new wait runs from here, 150 + 300 = 450, and
    // not from the last tick, which would give 400.
    timer.setDelay(300);
    Clock::advance(1000);
    EXPECT_EQ(log, Log({"timer 1@100", "timer 2@450", "timerComplete 2@450"}));

    log.clear();
    timer.reset();
    timer.setDelay(20);
    timer.start();
    // The clock is now at 100 + 50 + 1000 = 1150. Advancing by 40 ends exactly on the second tick
    // at 1190, so events due at the very end of an advance must still run.
    Clock::advance(40);
    EXPECT_EQ(log, Log({"timer 1@1170", "timer 2@1190", "timerComplete 2@1190"}));

    EXPECT_THROW(timer.setDelay(-1), Error);
    EXPECT_THROW(Timer(std::numeric_limits<double>::quiet_NaN()), Error);
}

TEST_F(TimerTest, LoweringTheRepeatCountBelowTheCountStops)
{
    Timer timer(10);
    watch(timer);
    timer.start();
    Clock::advance(30);
    // Ticks at 10, 20 and 30 have made the count 3, already above the new limit of 2. The size of
    // 3 checked below also shows that this stop logs no completion event.
    timer.setRepeatCount(2);
    EXPECT_FALSE(timer.running());
    Clock::advance(100);
    EXPECT_EQ(log.size(), 3);
}

TEST_F(TimerTest, ListenersMayStopOrDestroyTheTimer)
{
    Timer stopped(10);
    stopped.on(Event::TIMER, [&](Event&) {
        if (stopped.currentCount() == 2)
            stopped.stop();
    });
    auto doomed = std::make_unique<Timer>(10, 1);
    bool completed = false;
    // The handler destroys the timer that is calling it. With a repeat count of 1 the completion
    // would follow this same tick, so the timer must not go on to send it.
    doomed->on(Event::TIMER, [&](Event&) { doomed.reset(); });
    doomed->on(Event::TIMER_COMPLETE, [&](Event&) { completed = true; });
    stopped.start();
    doomed->start();

    Clock::advance(100);
    EXPECT_EQ(stopped.currentCount(), 2);
    EXPECT_FALSE(stopped.running());
    EXPECT_EQ(doomed, nullptr);
    EXPECT_FALSE(completed);
}

TEST_F(TimerTest, ADestroyedTimerNeverFires)
{
    bool fired = false;
    {
        // The inner scope ends the timer's life while its tick at 10 is still pending. The advance
        // then passes that time.
        Timer timer(10);
        timer.on(Event::TIMER, [&](Event&) { fired = true; });
        timer.start();
    }
    Clock::advance(100);
    EXPECT_FALSE(fired);
}

TEST_F(TimerTest, AZeroDelayRepeatingTimerLetsTheClockMoveOn)
{
    Timer timer(0);
    timer.start();
    // Five units of time give five ticks, so a zero delay still costs one unit per tick.
    // Rescheduling at the same instant would keep advance from ending.
    Clock::advance(5);
    EXPECT_EQ(timer.currentCount(), 5);
    EXPECT_TRUE(timer.running());
}

} // namespace
